// Matrices and device set-ups the drawing tests share.
#pragma once

#include <d3d9.h>

#include <cstdint>

namespace d3d9_test {

D3DMATRIX Identity();
D3DMATRIX Translation(float x, float y, float z);
// Left-handed perspective with a vertical field of view; depth 0 at near, 1 at far.
D3DMATRIX PerspectiveFovLH(float fovY, float aspect, float zn, float zf);
D3DMATRIX LookAtLH(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up);
DWORD FloatBits(float value);

// The game's fixed state after every device creation: red material, stage 0
// texture x diffuse, linear filtering, depth test, alpha blend and test,
// white ambient, fog colour and range, one directional light from above and behind.
void SetFixedState(IDirect3DDevice9* device, UINT width, UINT height);

// Camera at the origin looking along +z with a 90 degree square projection.
void LookDownZ(IDirect3DDevice9* device);

struct ColourVertex {
  float x, y, z;
  D3DCOLOR colour;
};
struct NormalVertex {
  float x, y, z;
  float nx, ny, nz;
};
struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
constexpr DWORD kColourFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr DWORD kNormalFvf = D3DFVF_XYZ | D3DFVF_NORMAL;
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Draws an unlit, untextured quad of one colour, filling x, y in [-s, s] at depth z (camera of LookDownZ).
void DrawColourQuad(IDirect3DDevice9* device, float s, float z, D3DCOLOR colour);

// True when each channel of `actual` is within `tolerance` of `expected` (alpha ignored).
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2);

}  // namespace d3d9_test
