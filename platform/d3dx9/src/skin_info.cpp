// Skin information: per bone a name, an offset matrix and the vertices it
// moves with their weights; and the conversion of a mesh into a blended
// mesh for non-indexed vertex blending.
#include <algorithm>
#include <new>
#include <string>

#include <com_object.h>

#include "mesh_local.h"
#include "skin_local.h"

namespace skin {
namespace {

// vertices and weights run in parallel: entry i of both describes one influence. named tells a
// bone that was never named from one named with an empty string.
struct Bone {
  std::string name;
  bool named = false;
  D3DXMATRIX offset;
  std::vector<DWORD> vertices;
  std::vector<float> weights;
};

// Stores influences by bone, as callers supply them, and turns them round by vertex when a
// question or a conversion needs that. The number of bones is fixed at construction, so pointers
// to offset matrices hold for the object's life.
class SkinInfo final : public ComObject<ID3DXSkinInfo> {
 public:
  SkinInfo(DWORD vertices, DWORD fvf, DWORD bones) : vertices_(vertices), fvf_(fvf), bones_(bones) {
    for (Bone& bone : bones_) D3DXMatrixIdentity(&bone.offset);
  }

  DWORD GetNumBones() override { return static_cast<DWORD>(bones_.size()); }

  HRESULT SetBoneName(DWORD bone, LPCSTR name) override {
    if (bone >= bones_.size() || name == nullptr) return D3DERR_INVALIDCALL;
    bones_[bone].name = name;
    bones_[bone].named = true;
    return S_OK;
  }

  // The text belongs to the bone; naming it again may invalidate the pointer.
  LPCSTR GetBoneName(DWORD bone) override {
    return bone < bones_.size() && bones_[bone].named ? bones_[bone].name.c_str() : nullptr;
  }

  HRESULT SetBoneOffsetMatrix(DWORD bone, const D3DXMATRIX* offset) override {
    if (bone >= bones_.size() || offset == nullptr) return D3DERR_INVALIDCALL;
    bones_[bone].offset = *offset;
    return S_OK;
  }

  // Gives the stored matrix itself, so writes through the pointer change the bone.
  D3DXMATRIX* GetBoneOffsetMatrix(DWORD bone) override { return bone < bones_.size() ? &bones_[bone].offset : nullptr; }

  // Replaces the bone's influences rather than adding to them; a count of zero clears them.
  HRESULT SetBoneInfluence(DWORD bone, DWORD count, const DWORD* vertices, const FLOAT* weights) override {
    if (bone >= bones_.size() || (count > 0 && (vertices == nullptr || weights == nullptr))) return D3DERR_INVALIDCALL;
    // All indices are checked before anything is stored, so a refused call keeps the old
    // influences, and Influences() can index by vertex without a check.
    for (DWORD i = 0; i < count; ++i) {
      if (vertices[i] >= vertices_) return D3DERR_INVALIDCALL;
    }
    bones_[bone].vertices.assign(vertices, vertices + count);
    bones_[bone].weights.assign(weights, weights + count);
    return S_OK;
  }

  DWORD GetNumBoneInfluences(DWORD bone) override {
    return bone < bones_.size() ? static_cast<DWORD>(bones_[bone].vertices.size()) : 0;
  }

  // Both arrays need room for GetNumBoneInfluences(bone) entries.
  HRESULT GetBoneInfluence(DWORD bone, DWORD* vertices, FLOAT* weights) override {
    if (bone >= bones_.size() || vertices == nullptr || weights == nullptr) return D3DERR_INVALIDCALL;
    std::copy(bones_[bone].vertices.begin(), bones_[bone].vertices.end(), vertices);
    std::copy(bones_[bone].weights.begin(), bones_[bone].weights.end(), weights);
    return S_OK;
  }

  // Counts influences with a positive weight, before any limiting, so the result can exceed four.
  HRESULT GetMaxVertexInfluences(DWORD* out) override {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = 0;
    for (const auto& vertex : Influences()) *out = std::max<DWORD>(*out, static_cast<DWORD>(vertex.size()));
    return S_OK;
  }

  // Only reported back; the conversion takes its format from the mesh it is given.
  DWORD GetFVF() override { return fvf_; }

  // Limits the influences, partitions the faces and has BuildBlendedMesh make the result. The
  // input adjacency is ignored; adjacencyOut, faceRemap and vertexRemap may be null.
  HRESULT ConvertToBlendedMesh(ID3DXMesh* mesh, DWORD options, const DWORD*, LPDWORD adjacencyOut, DWORD* faceRemap,
                               LPD3DXBUFFER* vertexRemap, DWORD* maxFaceInfluences, DWORD* groupCount,
                               LPD3DXBUFFER* table, LPD3DXMESH* out) override {
    if (mesh == nullptr || out == nullptr || maxFaceInfluences == nullptr || groupCount == nullptr || table == nullptr) {
      return D3DERR_INVALIDCALL;
    }
    *out = nullptr;
    *table = nullptr;
    // Influences are looked up by the mesh's vertex indices, so the counts must agree.
    if (mesh->GetNumVertices() != vertices_) return D3DERR_INVALIDCALL;
    mesh::MeshData data;
    HRESULT hr = mesh::ReadMeshData(mesh, data);
    if (FAILED(hr)) return hr;
    VertexInfluences influences = Influences();
    // Works on a copy, leaving the bones untouched. It must precede the partition, whose slot
    // limit is the largest bone set found on a face: limited first, that is at most four.
    LimitInfluences(data.indices, influences);
    const BlendPartition partition = PartitionFaces(data.indices, data.attributes, influences);
    hr = BuildBlendedMesh(mesh, options, partition, influences, out, vertexRemap, faceRemap, table);
    if (FAILED(hr)) return hr;
    *maxFaceInfluences = partition.maxFaceInfluences;
    *groupCount = static_cast<DWORD>(partition.groups.size());
    // Computed on the new mesh because its faces are reordered and its vertices split.
    if (adjacencyOut != nullptr) (*out)->GenerateAdjacency(0.0f, adjacencyOut);
    return S_OK;
  }

 private:
  // Turns the lists round: if bone 0 moves vertex 5 by 0.25 and bone 2 by 0.75, entry 5 becomes
  // {0, 0.25}, {2, 0.75}. Entries come in bone order, and weights that are not positive are left
  // out.
  VertexInfluences Influences() const {
    VertexInfluences influences(vertices_);
    for (DWORD b = 0; b < bones_.size(); ++b) {
      for (std::size_t i = 0; i < bones_[b].vertices.size(); ++i) {
        if (bones_[b].weights[i] > 0) influences[bones_[b].vertices[i]].push_back({b, bones_[b].weights[i]});
      }
    }
    return influences;
  }

  DWORD vertices_;
  DWORD fvf_;
  std::vector<Bone> bones_;
};

}  // namespace
}  // namespace skin

// The vertex and bone counts given here are the bounds that later calls check against; no setter
// changes them.
HRESULT D3DXCreateSkinInfoFVF(DWORD NumVertices, DWORD FVF, DWORD NumBones, LPD3DXSKININFO* ppSkinInfo) {
  if (ppSkinInfo == nullptr) return D3DERR_INVALIDCALL;
  *ppSkinInfo = new (std::nothrow) skin::SkinInfo(NumVertices, FVF, NumBones);
  return *ppSkinInfo != nullptr ? S_OK : E_OUTOFMEMORY;
}
