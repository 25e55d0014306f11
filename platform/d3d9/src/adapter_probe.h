// The one adapter: what the OpenGL implementation behind it reports, read
// once from a hidden window when the Direct3D object is made.
#pragma once

#include <d3d9caps.h>

#include <string>

namespace d3d9 {

struct AdapterInfo {
  std::string renderer;
  std::string vendor;
  std::string version;
  std::string displayName;
  int maxTextureSize = 0;
  int textureUnits = 0;
  int maxLights = 0;
  float maxAnisotropy = 1.0f;
  float maxPointSize = 1.0f;
  D3DFORMAT desktopFormat = D3DFMT_X8R8G8B8;
  bool s3tc = false;
  bool anisotropic = false;
};

// Reads the adapter through a hidden window with its own context; false
// (with SDL's error saying why) when no compatibility-profile OpenGL 3.2 or
// later exists, the oldest that has every entry point the device calls.
bool ProbeAdapter(AdapterInfo* outInfo);

// Asks SDL for the context the device draws with: compatibility profile, 3.2 or later.
void RequestCompatibilityContext();

}  // namespace d3d9
