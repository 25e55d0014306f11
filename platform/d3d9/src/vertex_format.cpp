// Flexible vertex formats: the elements come in a fixed order, position,
// blend weights, normal, point size, diffuse, specular, texture sets.
#include "vertex_format.h"

namespace d3d9 {

namespace {

// Bytes of the position element and the number of floats it carries after x, y, z.
bool DecodePosition(DWORD fvf, VertexLayout* layout, UINT* outBytes) {
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ: *outBytes = 12; return true;
    case D3DFVF_XYZRHW:
      layout->pretransformed = true;
      *outBytes = 16;
      return true;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
      layout->blendWeights = ((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZRHW) / 2;
      layout->lastBetaIndices = (fvf & D3DFVF_LASTBETA_UBYTE4) != 0;
      *outBytes = 12 + 4 * layout->blendWeights;
      return true;
    default: return false;
  }
}

UINT TextureSetFloats(DWORD fvf, UINT set) {
  switch ((fvf >> (16 + 2 * set)) & 3) {
    case D3DFVF_TEXTUREFORMAT1: return 1;
    case D3DFVF_TEXTUREFORMAT3: return 3;
    case D3DFVF_TEXTUREFORMAT4: return 4;
    default: return 2;
  }
}

// Claims the next `bytes` of the vertex for an element present in the format.
int Take(bool present, UINT bytes, UINT* offset) {
  if (!present) return -1;
  const int at = static_cast<int>(*offset);
  *offset += bytes;
  return at;
}

}  // namespace

bool DecodeFvf(DWORD fvf, VertexLayout* outLayout) {
  VertexLayout layout;
  UINT offset = 0;
  if (!DecodePosition(fvf, &layout, &offset)) return false;
  layout.normal = Take((fvf & D3DFVF_NORMAL) != 0, 12, &offset);
  layout.pointSize = Take((fvf & D3DFVF_PSIZE) != 0, 4, &offset);
  layout.diffuse = Take((fvf & D3DFVF_DIFFUSE) != 0, 4, &offset);
  layout.specular = Take((fvf & D3DFVF_SPECULAR) != 0, 4, &offset);
  layout.textureSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  if (layout.textureSets > kMaxTextureSets) return false;
  for (UINT set = 0; set < layout.textureSets; ++set) {
    layout.textureSize[set] = TextureSetFloats(fvf, set);
    layout.textureOffset[set] = Take(true, 4 * layout.textureSize[set], &offset);
  }
  layout.size = offset;
  *outLayout = layout;
  return true;
}

UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT primitives) {
  if (primitives == 0) return 0;
  switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
    default: return 0;
  }
}

}  // namespace d3d9
