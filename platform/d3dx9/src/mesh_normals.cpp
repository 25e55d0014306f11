// Vertex normals from the faces around each vertex, each face weighted by
// its area; faces are clockwise seen from the front, as the device culls.
#include <cstring>

#include "mesh_local.h"

// Rewrites the normals in a memory copy of the mesh and then stores the vertices back. The
// adjacency argument is ignored, so vertices that share a point but not an index get separate
// normals.
HRESULT D3DXComputeNormals(ID3DXBaseMesh* pMesh, const DWORD*) {
  auto* mesh = static_cast<ID3DXMesh*>(pMesh);
  if (mesh == nullptr) return D3DERR_INVALIDCALL;
  const mesh::VertexLayout layout = mesh::LayoutOf(mesh->GetFVF());
  // This also catches refused formats, whose layout keeps every offset at -1.
  if (layout.normal < 0) return D3DERR_INVALIDCALL;
  mesh::MeshData data;
  HRESULT hr = mesh::ReadMeshData(mesh, data);
  if (FAILED(hr)) return hr;
  const auto at = [&](DWORD v, int offset) {
    return reinterpret_cast<D3DXVECTOR3*>(data.vertices.data() + std::size_t(v) * layout.stride + offset);
  };
  const DWORD vertices = mesh->GetNumVertices();
  for (DWORD v = 0; v < vertices; ++v) *at(v, layout.normal) = D3DXVECTOR3();
  for (std::size_t face = 0; face < data.attributes.size(); ++face) {
    const DWORD* corners = &data.indices[face * 3];
    const D3DXVECTOR3 edge1 = *at(corners[1], layout.position) - *at(corners[0], layout.position);
    const D3DXVECTOR3 edge2 = *at(corners[2], layout.position) - *at(corners[0], layout.position);
    D3DXVECTOR3 normal;
    // The cross product is left unnormalised: its length is twice the face's area, which gives the
    // weighting. Corners (0,0,0), (0,1,0), (1,0,0) yield (0,0,-1).
    D3DXVec3Cross(&normal, &edge1, &edge2);
    for (int c = 0; c < 3; ++c) *at(corners[c], layout.normal) += normal;
  }
  for (DWORD v = 0; v < vertices; ++v) D3DXVec3Normalize(at(v, layout.normal), at(v, layout.normal));
  void* target = nullptr;
  if (FAILED(hr = mesh->LockVertexBuffer(0, &target))) return hr;
  std::memcpy(target, data.vertices.data(), data.vertices.size());
  return mesh->UnlockVertexBuffer();
}
