// Building the blended mesh and its bone-combination table from a partition.
#include <climits>
#include <cstring>
#include <limits>

#include <com_object.h>

#include "mesh_local.h"
#include "skin_local.h"

namespace skin {
namespace {

// Optimisation requests are accepted but do not change the made mesh.
constexpr DWORD MeshCreationOptions = 0x00FFFFFF;
// Marks a source vertex that the current group has not copied yet.
constexpr DWORD NotInGroup = std::numeric_limits<DWORD>::max();

// The new mesh in memory, with its way back to the source. sourceVertex grows in step with the
// vertices and sourceFace in step with the attributes; groups has one record per partition group,
// its BoneId null until MakeTable sets it.
struct BlendedData {
  mesh::MeshData data;
  std::vector<DWORD> sourceVertex;  // per new vertex
  std::vector<DWORD> sourceFace;    // per new face
  std::vector<D3DXBONECOMBINATION> groups;
};

// Appends one converted copy of source vertex v and writes its weights in the group's slot order,
// whatever order its influences are in.
void AddVertex(const mesh::MeshData& source, DWORD v, const BlendGroup& group, const std::vector<Influence>& influences,
               const mesh::VertexLayout& from, const mesh::VertexLayout& to, BlendedData& out) {
  const std::size_t at = out.data.vertices.size();
  out.data.vertices.resize(at + to.stride);
  // Taken after the resize, which may move the buffer.
  BYTE* target = out.data.vertices.data() + at;
  mesh::ConvertVertex(source.vertices.data() + std::size_t(v) * from.stride, from, target, to);
  // The layout stores one weight fewer than the slots: with three slots, weights 0 and 1 are
  // written and the third is what remains to one. A bone of the group that does not move this
  // vertex gets weight 0.
  for (UINT slot = 0; slot < to.weights && slot < group.bones.size(); ++slot) {
    float weight = 0.0f;
    for (const Influence& i : influences) weight += i.bone == group.bones[slot] ? i.weight : 0.0f;
    std::memcpy(target + to.weightOffset + slot * 4, &weight, 4);
  }
  out.sourceVertex.push_back(v);
}

// Walks the groups in order and copies a vertex the first time a group uses it, so a vertex used
// by two groups exists twice. Faces and vertices of a group therefore lie together, as the ranges
// in its record require.
BlendedData Split(const mesh::MeshData& source, const BlendPartition& partition, const VertexInfluences& influences,
                  const mesh::VertexLayout& from, const mesh::VertexLayout& to) {
  BlendedData out;
  std::vector<DWORD> placed(influences.size(), NotInGroup);  // new index within the current group
  for (std::size_t g = 0; g < partition.groups.size(); ++g) {
    const BlendGroup& group = partition.groups[g];
    const DWORD vertexStart = static_cast<DWORD>(out.sourceVertex.size());
    const DWORD faceStart = static_cast<DWORD>(out.sourceFace.size());
    // Forgetting the earlier placements forces new copies, since the same slot means another bone
    // in another group.
    std::fill(placed.begin(), placed.end(), NotInGroup);
    for (DWORD face : group.faces) {
      for (int corner = 0; corner < 3; ++corner) {
        const DWORD v = source.indices[std::size_t(face) * 3 + corner];
        if (placed[v] == NotInGroup) {
          // Must come before AddVertex, which lengthens sourceVertex. The index counts through the
          // whole mesh: if group 0 made 4 vertices, the first of group 1 is 4.
          placed[v] = static_cast<DWORD>(out.sourceVertex.size());
          AddVertex(source, v, group, influences[v], from, to, out);
        }
        out.data.indices.push_back(placed[v]);
      }
      // The subset number is the group's index; the source attribute survives only in the group's
      // record.
      out.data.attributes.push_back(static_cast<DWORD>(g));
      out.sourceFace.push_back(face);
    }
    out.groups.push_back({group.attribute, faceStart, static_cast<DWORD>(group.faces.size()), vertexStart,
                          static_cast<DWORD>(out.sourceVertex.size()) - vertexStart, nullptr});
  }
  return out;
}

// The records first, then every group's slots, which BoneId points into.
HRESULT MakeTable(const BlendedData& blended, const BlendPartition& partition, LPD3DXBUFFER* table) {
  const std::size_t slots = partition.maxFaceInfluences;
  const std::size_t recordBytes = blended.groups.size() * sizeof(D3DXBONECOMBINATION);
  // One buffer holds records and slots, so releasing it frees both and the BoneId pointers live as
  // long as it does. Two groups of three slots add six DWORDs, and group 1 starts at the fourth.
  HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(recordBytes + blended.groups.size() * slots * sizeof(DWORD)), table);
  if (FAILED(hr)) return hr;
  auto* records = static_cast<D3DXBONECOMBINATION*>((*table)->GetBufferPointer());
  auto* boneIds = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(records) + recordBytes);
  for (std::size_t g = 0; g < blended.groups.size(); ++g) {
    records[g] = blended.groups[g];
    records[g].BoneId = boneIds + g * slots;
    const std::vector<DWORD>& bones = partition.groups[g].bones;
    // Every group gets the same number of slots; those beyond its own bones hold UINT_MAX.
    for (std::size_t slot = 0; slot < slots; ++slot) records[g].BoneId[slot] = slot < bones.size() ? bones[slot] : UINT_MAX;
  }
  return S_OK;
}

// Entry n is the source vertex that new vertex n was copied from.
HRESULT MakeVertexRemap(const BlendedData& blended, LPD3DXBUFFER* remap) {
  const HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(blended.sourceVertex.size() * sizeof(DWORD)), remap);
  if (SUCCEEDED(hr)) std::memcpy((*remap)->GetBufferPointer(), blended.sourceVertex.data(), blended.sourceVertex.size() * 4);
  return hr;
}

}  // namespace

// On entry *out and *table must be null, as ConvertToBlendedMesh leaves them: the cleanup hands
// both to SafeRelease even when the mesh could not be created and the table was never reached.
HRESULT BuildBlendedMesh(ID3DXMesh* source, DWORD options, const BlendPartition& partition,
                         const VertexInfluences& influences, ID3DXMesh** out, LPD3DXBUFFER* vertexRemap,
                         DWORD* faceRemap, LPD3DXBUFFER* table) {
  mesh::MeshData data;
  HRESULT hr = mesh::ReadMeshData(source, data);
  if (FAILED(hr)) return hr;
  const mesh::VertexLayout from = mesh::LayoutOf(source->GetFVF());
  // The last weight is implied, so four influences need three stored weights. maxFaceInfluences
  // starts at 1, which keeps the subtraction from wrapping.
  const DWORD fvf = mesh::WithBlendWeights(source->GetFVF(), partition.maxFaceInfluences - 1);
  const mesh::VertexLayout to = mesh::LayoutOf(fvf);
  if (!from.valid || !to.valid) return D3DXERR_INVALIDMESH;
  const BlendedData blended = Split(data, partition, influences, from, to);

  DWORD meshOptions = options & MeshCreationOptions;
  // Copying vertices per group can push a mesh past 16-bit indices even if its source fitted.
  // 65535 vertices still stay at the requested size; 65536 switch to 32 bits.
  if (blended.sourceVertex.size() > 0xFFFF) meshOptions |= D3DXMESH_32BIT;
  IDirect3DDevice9* device = nullptr;
  source->GetDevice(&device);
  hr = D3DXCreateMeshFVF(static_cast<DWORD>(blended.sourceFace.size()), static_cast<DWORD>(blended.sourceVertex.size()),
                         meshOptions, fvf, device, out);
  // GetDevice added a reference, which is given back whether or not the creation worked.
  device->Release();
  if (SUCCEEDED(hr)) hr = mesh::WriteMeshData(*out, blended.data);
  if (SUCCEEDED(hr)) hr = MakeTable(blended, partition, table);
  if (SUCCEEDED(hr) && vertexRemap != nullptr) hr = MakeVertexRemap(blended, vertexRemap);
  if (FAILED(hr)) {
    SafeRelease(*out);
    SafeRelease(*table);
    return hr;
  }
  // Written only once all else has succeeded. The caller's array needs one entry per source face,
  // as each face lands in exactly one group.
  if (faceRemap != nullptr) std::copy(blended.sourceFace.begin(), blended.sourceFace.end(), faceRemap);
  return S_OK;
}

}  // namespace skin
