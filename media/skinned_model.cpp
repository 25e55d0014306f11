// Loading, skin building, bone linking and release of a skinned model.
#include "media/skinned_model.h"

#include <climits>
#include <cstring>
#include <new>

#include "media/mesh_hierarchy_allocator.h"
#include "shell/media_search.h"

namespace {

// Loads a model in two steps: D3DX builds the frame tree through the allocator, which calls
// BuildSkin for each skinned container, and then the finished tree is walked to tie bones to
// frames. The device and caps are stored first because BuildSkin reads them during the load. The
// links point into the frames themselves, so they hold only as long as the tree does.
constexpr int PathBytes = 260;
constexpr DWORD SkinMeshOptions = D3DXMESH_MANAGED | D3DXMESHOPT_VERTEXCACHE;

// The slots of a group that hold a bone.
DWORD FilledSlots(const D3DXBONECOMBINATION& group, DWORD slots) {
  // Unused slots hold UINT_MAX, so the ids {4, 7, UINT_MAX} count as 2.
  DWORD filled = 0;
  for (DWORD i = 0; i < slots; ++i) filled += group.BoneId[i] != UINT_MAX;
  return filled;
}

}  // namespace

SkinnedModel::SkinnedModel() : caps{}, device(nullptr), root(nullptr), controller(nullptr) {}

HRESULT SkinnedModel::LoadFromFile(IDirect3DDevice9* newDevice, D3DCAPS9 newCaps, const char* fileName) {
  // Lets one object be loaded again; on an empty model this does nothing.
  ReleaseHierarchy();
  device = newDevice;
  caps = newCaps;
  char path[PathBytes] = {};
  HRESULT hr = LocateMediaFile(path, PathBytes, fileName);
  if (FAILED(hr)) return hr;
  MeshHierarchyAllocator allocator(this);
  LPD3DXFRAME loaded = nullptr;
  hr = D3DXLoadMeshHierarchyFromXA(path, D3DXMESH_MANAGED, device, &allocator, nullptr, &loaded, &controller);
  // The root has to be stored before linking, since LinkBoneMatrices searches for bone frames from
  // it.
  root = static_cast<ModelFrame*>(loaded);
  if (FAILED(hr)) return hr;
  // Bones that cannot all be linked would leave containers that cannot be drawn.
  if (FAILED(hr = LinkAllBoneMatrices(root))) ReleaseHierarchy();
  return hr;
}

HRESULT SkinnedModel::ReleaseHierarchy() {
  // The allocator holds nothing but the owner pointer, so a new one can free what the loading one
  // built.
  MeshHierarchyAllocator allocator(this);
  if (root != nullptr) D3DXFrameDestroy(root, &allocator);
  root = nullptr;
  if (controller != nullptr) controller->Release();
  controller = nullptr;
  return S_OK;
}

HRESULT SkinnedModel::BuildSkin(ModelMeshContainer* container) {
  if (container->pSkinInfo == nullptr) return S_OK;
  // On the first call this is the mesh as loaded, which sourceMesh keeps alive; on later calls it
  // is the previous blended mesh.
  if (container->MeshData.pMesh != nullptr) container->MeshData.pMesh->Release();
  container->MeshData.pMesh = nullptr;
  if (container->boneCombinations != nullptr) container->boneCombinations->Release();
  container->boneCombinations = nullptr;
  HRESULT hr = container->pSkinInfo->ConvertToBlendedMesh(
      container->sourceMesh, SkinMeshOptions, container->pAdjacency, nullptr, nullptr, nullptr,
      &container->maxFaceInfluences, &container->groupCount, &container->boneCombinations, &container->MeshData.pMesh);
  if (FAILED(hr)) return hr;

  const auto* groups = static_cast<const D3DXBONECOMBINATION*>(container->boneCombinations->GetBufferPointer());
  // Stays at groupCount when the device can blend every group. With 2 blend matrices and groups
  // filling 1, 2, 3 and 2 slots, it becomes 2.
  container->firstSoftwareGroup = container->groupCount;
  for (DWORD g = 0; g < container->groupCount; ++g) {
    if (FilledSlots(groups[g], container->maxFaceInfluences) > caps.MaxVertexBlendMatrices) {
      container->firstSoftwareGroup = g;
      break;
    }
  }
  if (container->firstSoftwareGroup == container->groupCount) return S_OK;
  ID3DXMesh* blended = container->MeshData.pMesh;
  ID3DXMesh* software = nullptr;
  // The software pass of the draw needs vertex buffers created for software processing, so the
  // whole mesh is cloned with that option. If cloning fails, the container still owns the blended
  // mesh.
  hr = blended->CloneMeshFVF(blended->GetOptions() | D3DXMESH_SOFTWAREPROCESSING, blended->GetFVF(), device, &software);
  if (FAILED(hr)) return hr;
  blended->Release();
  container->MeshData.pMesh = software;
  return S_OK;
}

HRESULT SkinnedModel::LinkAllBoneMatrices(ModelFrame* frame) {
  if (frame == nullptr) return S_OK;
  for (auto* c = frame->pMeshContainer; c != nullptr; c = c->pNextMeshContainer) {
    const HRESULT hr = LinkBoneMatrices(static_cast<ModelMeshContainer*>(c));
    if (FAILED(hr)) return hr;
  }
  const HRESULT hr = LinkAllBoneMatrices(static_cast<ModelFrame*>(frame->pFrameSibling));
  if (FAILED(hr)) return hr;
  return LinkAllBoneMatrices(static_cast<ModelFrame*>(frame->pFrameFirstChild));
}

HRESULT SkinnedModel::LinkBoneMatrices(ModelMeshContainer* container) {
  if (container->pSkinInfo == nullptr) return S_OK;
  const DWORD bones = container->pSkinInfo->GetNumBones();
  container->boneMatrixLinks = new (std::nothrow) D3DXMATRIX*[bones]();
  if (container->boneMatrixLinks == nullptr) return E_OUTOFMEMORY;
  for (DWORD b = 0; b < bones; ++b) {
    // Bones are matched to frames by name, and a frame may sit anywhere in the tree, so this can
    // only run once the tree is complete.
    auto* frame = static_cast<ModelFrame*>(D3DXFrameFind(root, container->pSkinInfo->GetBoneName(b)));
    if (frame == nullptr) return E_FAIL;
    // The address is kept, not the matrix, so each draw sees the values ComputeCombinedMatrices
    // has just written.
    container->boneMatrixLinks[b] = &frame->combined;
  }
  return S_OK;
}
