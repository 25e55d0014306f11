// From the surface a file holds to the surface a texture is made of: its
// size, format, colour key and every mip level.
#pragma once

#include "texture_image.h"

namespace d3dx {

// What the caller asked of the texture; D3DX_DEFAULT or 0 leaves the size
// and the level count to the file (a full chain), D3DFMT_UNKNOWN the format.
struct TextureRequest {
  UINT width;
  UINT height;
  UINT mipLevels;
  D3DFORMAT format;
  DWORD filter;     // resizes level 0 when the asked size differs from the file's
  DWORD mipFilter;  // makes the levels the file does not carry
  D3DCOLOR colorKey;
};

// The file's own levels are kept when size, format and key leave them valid;
// the rest are filtered down from the last level there is.
HRESULT BuildTextureLevels(SurfaceImage file, const TextureRequest& request, SurfaceImage* out);

// Area-weighted for every filter but POINT and NONE, which take the nearest texel.
ArgbImage Resample(const ArgbImage& source, UINT width, UINT height, DWORD filter);

}  // namespace d3dx
