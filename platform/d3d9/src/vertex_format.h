// Where each element of a flexible vertex format lies within a vertex.
#pragma once

#include <d3d9types.h>

namespace d3d9 {

constexpr UINT kMaxTextureSets = 8;

struct VertexLayout {
  bool pretransformed = false;   // x, y, z, rhw in render-target pixels
  UINT blendWeights = 0;         // floats after the position (XYZB1..XYZB5)
  bool lastBetaIndices = false;  // the last "weight" packs four matrix indices
  int normal = -1;               // byte offsets, -1 when absent
  int pointSize = -1;
  int diffuse = -1;
  int specular = -1;
  UINT textureSets = 0;
  int textureOffset[kMaxTextureSets] = {};
  UINT textureSize[kMaxTextureSets] = {};  // floats per set, 1 to 4
  UINT size = 0;                           // bytes of one vertex
};

// False for formats that do not describe a vertex (no or an unknown position, too many sets).
bool DecodeFvf(DWORD fvf, VertexLayout* outLayout);

// Vertices a primitive count needs; 0 for an unknown primitive type.
UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT primitives);

}  // namespace d3d9
