// Internal side of meshes: where each component sits in a vertex of a
// given format, and access to a mesh's data for cloning, normals and skins.
#pragma once

#include <vector>

#include <d3dx9_mesh.h>

namespace mesh {

// Byte offsets of the components of one vertex format; -1 when absent.
struct VertexLayout {
  UINT stride = 0;
  int position = -1;
  UINT weights = 0;  // blend weights after the position
  int weightOffset = -1;
  int normal = -1;
  int diffuse = -1;
  int specular = -1;
  UINT textureSets = 0;
  int textures = -1;      // the first set; the sets follow one another
  UINT textureBytes = 0;  // all sets together
  bool valid = false;     // a format the mesh code understands
};

VertexLayout LayoutOf(DWORD fvf);
// The position format with `weights` blend weights and the rest of fvf kept.
DWORD WithBlendWeights(DWORD fvf, UINT weights);

// Copies every component the two layouts share; the rest of the target stays zero.
void ConvertVertex(const BYTE* source, const VertexLayout& from, BYTE* target, const VertexLayout& to);

// A mesh's faces and attributes read back from its buffers, as 32-bit indices.
struct MeshData {
  std::vector<DWORD> indices;  // three per face
  std::vector<DWORD> attributes;
  std::vector<BYTE> vertices;
};
HRESULT ReadMeshData(ID3DXMesh* mesh, MeshData& out);
// Fills a new mesh's buffers; indices are written in the mesh's own index size.
HRESULT WriteMeshData(ID3DXMesh* mesh, const MeshData& data);

// Adjacency from corner identifiers (vertices that share a point share an id).
void ComputeAdjacency(const DWORD* cornerPoints, DWORD faceCount, DWORD* adjacency);

}  // namespace mesh
