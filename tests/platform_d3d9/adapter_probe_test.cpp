// The adapter probe on a driver held to OpenGL 3.1 (the test runs with
// MESA_GL_VERSION_OVERRIDE=3.1COMPAT): it has framebuffer objects but not the
// provoking vertex of 3.2, so there is no Direct3D object, and the error says
// what is missing instead of a device failing at its first flat-shaded draw.
#include <SDL.h>
#include <d3d9.h>
#include <gtest/gtest.h>

#include <string>

TEST(AdapterProbeTest, RefusesAnOpenGlOlderThanTheDeviceNeeds) {
  IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
  const std::string error = SDL_GetError();
  EXPECT_EQ(direct3d, nullptr);
  if (direct3d != nullptr) direct3d->Release();
  EXPECT_NE(error.find("OpenGL 3.2"), std::string::npos) << error;
}
