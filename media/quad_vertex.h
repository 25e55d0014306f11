// The vertex of every textured quad the texture bank batches and glyph text draws.
#pragma once

#include <d3d9.h>

// Position, then texture coordinates.
struct QuadVertex {
  float x;
  float y;
  float z;
  float u;
  float v;
};
static_assert(sizeof(QuadVertex) == 20);

// The vertex format callers set before flushing a batch or drawing glyph text.
constexpr DWORD QuadVertexFormat = D3DFVF_XYZ | D3DFVF_TEX1;
static_assert(QuadVertexFormat == 0x102);
