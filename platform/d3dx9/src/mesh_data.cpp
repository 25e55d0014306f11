// Reading a mesh's buffers back into memory and writing them, and the
// adjacency of faces that share an edge.
#include <cstring>
#include <unordered_map>

#include "mesh_local.h"

namespace mesh {
namespace {

bool Uses32BitIndices(ID3DXMesh* mesh) { return (mesh->GetOptions() & D3DXMESH_32BIT) != 0; }

}  // namespace

HRESULT ReadMeshData(ID3DXMesh* mesh, MeshData& out) {
  const std::size_t faces = mesh->GetNumFaces();
  const std::size_t vertexBytes = std::size_t(mesh->GetNumVertices()) * mesh->GetNumBytesPerVertex();
  void* data = nullptr;
  HRESULT hr = mesh->LockVertexBuffer(D3DLOCK_READONLY, &data);
  if (FAILED(hr)) return hr;
  out.vertices.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + vertexBytes);
  mesh->UnlockVertexBuffer();

  if (FAILED(hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &data))) return hr;
  out.indices.resize(faces * 3);
  for (std::size_t i = 0; i < out.indices.size(); ++i) {
    out.indices[i] = Uses32BitIndices(mesh) ? static_cast<const DWORD*>(data)[i] : static_cast<const WORD*>(data)[i];
  }
  // Unlocked on the buffer itself: the mesh's own unlock would rebuild the
  // attribute table, which reads the mesh back through here.
  IDirect3DIndexBuffer9* buffer = nullptr;
  mesh->GetIndexBuffer(&buffer);
  buffer->Unlock();
  buffer->Release();

  DWORD* attributes = nullptr;
  if (FAILED(hr = mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes))) return hr;
  out.attributes.assign(attributes, attributes + faces);
  return S_OK;
}

HRESULT WriteMeshData(ID3DXMesh* mesh, const MeshData& data) {
  void* target = nullptr;
  HRESULT hr = mesh->LockVertexBuffer(0, &target);
  if (FAILED(hr)) return hr;
  std::memcpy(target, data.vertices.data(), data.vertices.size());
  mesh->UnlockVertexBuffer();

  if (FAILED(hr = mesh->LockIndexBuffer(0, &target))) return hr;
  for (std::size_t i = 0; i < data.indices.size(); ++i) {
    if (Uses32BitIndices(mesh)) static_cast<DWORD*>(target)[i] = data.indices[i];
    else static_cast<WORD*>(target)[i] = static_cast<WORD>(data.indices[i]);
  }
  mesh->UnlockIndexBuffer();

  DWORD* attributes = nullptr;
  if (FAILED(hr = mesh->LockAttributeBuffer(0, &attributes))) return hr;
  std::memcpy(attributes, data.attributes.data(), data.attributes.size() * sizeof(DWORD));
  return mesh->UnlockAttributeBuffer();
}

void ComputeAdjacency(const DWORD* cornerPoints, DWORD faceCount, DWORD* adjacency) {
  // Each directed edge a->b of one face meets the edge b->a of its neighbour.
  std::unordered_map<unsigned long long, DWORD> edgeOwner;
  const auto key = [](DWORD a, DWORD b) { return (static_cast<unsigned long long>(a) << 32) | b; };
  for (DWORD face = 0; face < faceCount; ++face) {
    for (int edge = 0; edge < 3; ++edge) {
      edgeOwner.emplace(key(cornerPoints[face * 3 + edge], cornerPoints[face * 3 + (edge + 1) % 3]), face);
    }
  }
  for (DWORD face = 0; face < faceCount; ++face) {
    for (int edge = 0; edge < 3; ++edge) {
      const auto found = edgeOwner.find(key(cornerPoints[face * 3 + (edge + 1) % 3], cornerPoints[face * 3 + edge]));
      adjacency[face * 3 + edge] = found != edgeOwner.end() && found->second != face ? found->second : 0xFFFFFFFF;
    }
  }
}

}  // namespace mesh
