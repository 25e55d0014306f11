// Internal side of skins: the split of a mesh's faces into bone groups for
// non-indexed vertex blending, as plain data so it can be tested alone.
#pragma once

#include <vector>

#include <d3dx9_mesh.h>

namespace skin {

// The fixed-function pipeline blends at most four matrices per vertex.
inline constexpr DWORD MaxBlendMatrices = 4;

struct Influence {
  DWORD bone;
  float weight;
};
using VertexInfluences = std::vector<std::vector<Influence>>;

struct BlendGroup {
  DWORD attribute;
  std::vector<DWORD> bones;  // slot order
  std::vector<DWORD> faces;  // indices into the source faces, in source order
};

struct BlendPartition {
  DWORD maxFaceInfluences = 1;  // the most bones any face needs
  std::vector<BlendGroup> groups;
};

// Keeps at most four influences per vertex and per face (the weakest go)
// and makes each vertex's weights sum to one.
void LimitInfluences(const std::vector<DWORD>& indices, VertexInfluences& influences);

// Groups the faces of each attribute so that no group needs more bones than
// the most any single face needs. Groups follow attribute order.
BlendPartition PartitionFaces(const std::vector<DWORD>& indices, const std::vector<DWORD>& attributes,
                              const VertexInfluences& influences);

// Makes the blended mesh of a partition: group g becomes subset g with its
// own copies of the vertices it uses, each carrying the weights of the
// group's bones in slot order (the last slot's weight is implied); and the
// table of bone combinations. The remaps may be null.
HRESULT BuildBlendedMesh(ID3DXMesh* source, DWORD options, const BlendPartition& partition,
                         const VertexInfluences& influences, ID3DXMesh** out, LPD3DXBUFFER* vertexRemap,
                         DWORD* faceRemap, LPD3DXBUFFER* table);

}  // namespace skin
