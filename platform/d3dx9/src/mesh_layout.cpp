// Vertex layouts of the flexible vertex formats the meshes handle:
// positions with up to five blend weights, normal, two colours and up to
// eight texture-coordinate sets of one to four floats.
#include <algorithm>
#include <cstring>

#include "mesh_local.h"

namespace mesh {
namespace {

// Each set takes two bits of the format from bit 16 up, so set 2 is read from bits 20 and 21. The
// codes do not count floats in order: two floats, the usual case, are code zero and fall to the
// default of 8 bytes.
UINT TextureSetBytes(DWORD fvf, UINT set) {
  switch ((fvf >> (16 + set * 2)) & 3) {
    case D3DFVF_TEXTUREFORMAT1: return 4;
    case D3DFVF_TEXTUREFORMAT3: return 12;
    case D3DFVF_TEXTUREFORMAT4: return 16;
    default: return 8;
  }
}

// Position plus weights in floats, or 0 for a position type we do not handle.
UINT PositionFloats(DWORD fvf) {
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ: return 3;
    case D3DFVF_XYZB1: return 4;
    case D3DFVF_XYZB2: return 5;
    case D3DFVF_XYZB3: return 6;
    case D3DFVF_XYZB4: return 7;
    case D3DFVF_XYZB5: return 8;
    default: return 0;
  }
}

// Places a component at the current end of the vertex, so the order of the calls is the order in
// memory.
void Append(int& offset, UINT& stride, UINT bytes) {
  offset = static_cast<int>(stride);
  stride += bytes;
}

// A part is copied only if both layouts have it, and only as many bytes as the smaller side holds.
void CopyPart(const BYTE* source, int from, UINT fromBytes, BYTE* target, int to, UINT toBytes) {
  if (from >= 0 && to >= 0) std::memcpy(target + to, source + from, std::min(fromBytes, toBytes));
}

}  // namespace

// The components are appended in the fixed order of flexible vertex formats; moving a line would
// shift each offset after it. A refused format returns early with stride 0, offsets of -1 and
// valid still false.
VertexLayout LayoutOf(DWORD fvf) {
  VertexLayout layout;
  const UINT positionFloats = PositionFloats(fvf);
  if (positionFloats == 0 || (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0) return layout;
  layout.position = 0;
  layout.stride = 12;
  layout.weights = positionFloats - 3;
  if (layout.weights > 0) Append(layout.weightOffset, layout.stride, layout.weights * 4);
  if (fvf & D3DFVF_NORMAL) Append(layout.normal, layout.stride, 12);
  // Point size only takes up room here, to keep the later offsets right; no offset is recorded for
  // it.
  if (fvf & D3DFVF_PSIZE) layout.stride += 4;
  if (fvf & D3DFVF_DIFFUSE) Append(layout.diffuse, layout.stride, 4);
  if (fvf & D3DFVF_SPECULAR) Append(layout.specular, layout.stride, 4);
  layout.textureSets = std::min<UINT>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, 8);
  for (UINT set = 0; set < layout.textureSets; ++set) layout.textureBytes += TextureSetBytes(fvf, set);
  if (layout.textureSets > 0) Append(layout.textures, layout.stride, layout.textureBytes);
  layout.valid = true;
  return layout;
}

DWORD WithBlendWeights(DWORD fvf, UINT weights) {
  // The index is the number of weights, and larger requests are held at five.
  static constexpr DWORD Positions[] = {D3DFVF_XYZ, D3DFVF_XYZB1, D3DFVF_XYZB2, D3DFVF_XYZB3, D3DFVF_XYZB4, D3DFVF_XYZB5};
  return (fvf & ~D3DFVF_POSITION_MASK) | Positions[std::min<UINT>(weights, 5)];
}

void ConvertVertex(const BYTE* source, const VertexLayout& from, BYTE* target, const VertexLayout& to) {
  // Cleared first because CopyPart skips or shortens parts that the source lacks.
  std::memset(target, 0, to.stride);
  CopyPart(source, from.position, 12, target, to.position, 12);
  CopyPart(source, from.weightOffset, from.weights * 4, target, to.weightOffset, to.weights * 4);
  CopyPart(source, from.normal, 12, target, to.normal, 12);
  CopyPart(source, from.diffuse, 4, target, to.diffuse, 4);
  CopyPart(source, from.specular, 4, target, to.specular, 4);
  CopyPart(source, from.textures, from.textureBytes, target, to.textures, to.textureBytes);
}

}  // namespace mesh

// Position, normal and one two-float texture set give 12 + 12 + 8 = 32.
UINT D3DXGetFVFVertexSize(DWORD FVF) { return mesh::LayoutOf(FVF).stride; }
