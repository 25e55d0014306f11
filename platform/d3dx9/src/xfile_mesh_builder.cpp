// Building a device mesh from a mesh record: one vertex per distinct pair
// of position and normal, one face per triangle with its material as the
// attribute, skin weights moved onto the split vertices, and adjacency
// from the shared positions.
#include <cstring>
#include <unordered_map>

#include <com_object.h>

#include "mesh_local.h"
#include "xfile_mesh_builder.h"

namespace xfile {
namespace {

// Links the three numberings in play: triangle corners, split vertices, and the positions and
// normals of the source. The two per-vertex lists grow together and have equal length.
struct Corners {
  std::vector<DWORD> vertexOfCorner;    // three per triangle
  std::vector<DWORD> positionOfVertex;  // per vertex
  std::vector<DWORD> normalOfVertex;
};

// Vertices are numbered in the order in which the triangles first use them. A position that no
// triangle uses gets no vertex.
Corners SplitVertices(const MeshSource& source) {
  Corners out;
  std::unordered_map<unsigned long long, DWORD> vertexOf;
  for (const TriangleSource& triangle : source.triangles) {
    for (int c = 0; c < 3; ++c) {
      // Without normals every corner takes 0, so the key depends on the position alone and nothing
      // is split.
      const DWORD normal = source.hasNormals ? triangle.normals[c] : 0;
      // The position fills the upper 32 bits and the normal the lower 32, so distinct pairs cannot
      // collide. Position 5 with normals 2 and 7 gives 0x500000002 and 0x500000007, hence two
      // vertices.
      const unsigned long long key = (static_cast<unsigned long long>(triangle.positions[c]) << 32) | normal;
      // The proposed index is the next free one. If the pair is already known, emplace changes
      // nothing and the iterator gives the earlier vertex.
      const auto [it, added] = vertexOf.emplace(key, static_cast<DWORD>(out.positionOfVertex.size()));
      if (added) {
        out.positionOfVertex.push_back(triangle.positions[c]);
        out.normalOfVertex.push_back(normal);
      }
      out.vertexOfCorner.push_back(it->second);
    }
  }
  return out;
}

DWORD FormatOf(const MeshSource& source) {
  return D3DFVF_XYZ | (source.hasNormals ? D3DFVF_NORMAL : 0) | (source.textureCoords.empty() ? 0 : D3DFVF_TEX1);
}

// Lays out the vertices at the offsets of the layout, which must come from the same source's
// format; a negative offset marks an absent component. Normals are looked up by the split vertex's
// normal, texture coordinates by its position.
mesh::MeshData VertexData(const MeshSource& source, const Corners& corners, const mesh::VertexLayout& layout) {
  mesh::MeshData data;
  data.vertices.resize(corners.positionOfVertex.size() * layout.stride);
  for (std::size_t v = 0; v < corners.positionOfVertex.size(); ++v) {
    BYTE* target = data.vertices.data() + v * layout.stride;
    const DWORD position = corners.positionOfVertex[v];
    // Three floats take 12 bytes; the two of a texture coordinate below take 8.
    std::memcpy(target + layout.position, &source.positions[position], 12);
    if (layout.normal >= 0) std::memcpy(target + layout.normal, &source.normals[corners.normalOfVertex[v]], 12);
    if (layout.textures >= 0) std::memcpy(target + layout.textures, &source.textureCoords[position], 8);
  }
  data.indices = corners.vertexOfCorner;
  for (const TriangleSource& triangle : source.triangles) data.attributes.push_back(triangle.material);
  return data;
}

// The file gives weights per position, but the skin wants them per mesh vertex, so each influence
// is repeated for every vertex made from its position.
HRESULT BuildSkin(const MeshSource& source, const Corners& corners, DWORD fvf, BuiltMesh& out) {
  const DWORD vertices = static_cast<DWORD>(corners.positionOfVertex.size());
  HRESULT hr = D3DXCreateSkinInfoFVF(vertices, fvf, static_cast<DWORD>(source.bones.size()), &out.skin);
  if (FAILED(hr)) return hr;
  // Inverts positionOfVertex. If vertices 3 and 8 both come from position 5, entry 5 holds {3, 8},
  // and a weight of 0.5 on position 5 becomes 0.5 on both. Unused positions have an empty entry,
  // and their weights drop out.
  std::vector<std::vector<DWORD>> verticesOfPosition(source.positions.size());
  for (DWORD v = 0; v < vertices; ++v) verticesOfPosition[corners.positionOfVertex[v]].push_back(v);
  for (DWORD b = 0; b < source.bones.size(); ++b) {
    const BoneSource& bone = source.bones[b];
    std::vector<DWORD> moved;
    std::vector<float> weights;
    for (std::size_t i = 0; i < bone.positions.size(); ++i) {
      for (DWORD v : verticesOfPosition[bone.positions[i]]) {
        moved.push_back(v);
        weights.push_back(bone.weights[i]);
      }
    }
    out.skin->SetBoneName(b, bone.frameName.c_str());
    out.skin->SetBoneOffsetMatrix(b, &bone.offset);
    if (FAILED(hr = out.skin->SetBoneInfluence(b, static_cast<DWORD>(moved.size()), moved.data(), weights.data()))) {
      return hr;
    }
  }
  return S_OK;
}

void AddMaterials(const MeshSource& source, BuiltMesh& out) {
  for (const MaterialSource& material : source.materials) {
    // The cast is needed because D3DXMATERIAL holds a non-const pointer. The string still belongs
    // to the source, which must outlive the built materials.
    LPSTR name = material.textureFile.empty() ? nullptr : const_cast<LPSTR>(material.textureFile.c_str());
    out.materials.push_back({material.material, name});
  }
}

// Works on the original positions, not the split vertices, so faces that meet at an edge with
// differing normals still count as neighbours.
void AddAdjacency(const MeshSource& source, BuiltMesh& out) {
  std::vector<DWORD> points;
  for (const TriangleSource& triangle : source.triangles) points.insert(points.end(), triangle.positions, triangle.positions + 3);
  out.adjacency.resize(points.size());
  mesh::ComputeAdjacency(points.data(), static_cast<DWORD>(source.triangles.size()), out.adjacency.data());
}

}  // namespace

// Also cleans up after a BuildMesh that failed halfway, since it returns without releasing what it
// has already made.
BuiltMesh::~BuiltMesh() {
  SafeRelease(skin);
  SafeRelease(mesh);
}

// Expects a fresh result: the interface pointers are overwritten and the materials appended.
HRESULT BuildMesh(const MeshSource& source, IDirect3DDevice9* device, DWORD options, BuiltMesh& out) {
  const Corners corners = SplitVertices(source);
  const DWORD fvf = FormatOf(source);
  const mesh::VertexLayout layout = mesh::LayoutOf(fvf);
  // 65535 vertices need indices only up to 65534 and leave the options alone; from 65536 on,
  // 32-bit indices are forced whatever the caller asked for.
  if (corners.positionOfVertex.size() > 0xFFFF) options |= D3DXMESH_32BIT;
  HRESULT hr = D3DXCreateMeshFVF(static_cast<DWORD>(source.triangles.size()),
                                 static_cast<DWORD>(corners.positionOfVertex.size()), options, fvf, device, &out.mesh);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = mesh::WriteMeshData(out.mesh, VertexData(source, corners, layout)))) return hr;
  if (source.hasSkin && !source.bones.empty() && FAILED(hr = BuildSkin(source, corners, fvf, out))) return hr;
  AddMaterials(source, out);
  AddAdjacency(source, out);
  return S_OK;
}

}  // namespace xfile
