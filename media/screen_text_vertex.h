// The vertex the texture font prints with: a position already on the screen,
// the text's colour and the glyph's texture coordinates.
#pragma once

#include <d3d9.h>

struct ScreenTextVertex {
  float x;  // pixels
  float y;
  float z;    // depth
  float rhw;  // always 1
  D3DCOLOR colour;
  float u;
  float v;
};
static_assert(sizeof(ScreenTextVertex) == 28);

constexpr DWORD ScreenTextVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(ScreenTextVertexFormat == 0x144);
