// The allocator the loader calls for every frame and mesh container of a
// skinned model. A container that fails part-way is freed here, and the
// loader then fails the whole load.
#include "media/mesh_hierarchy_allocator.h"

#include <cstring>
#include <new>

#include "media/skinned_model.h"
#include "shell/media_search.h"

namespace {

// Turns the pieces D3DX hands over during a load into frames and mesh containers that own their
// data. A container is filled in stages: name, mesh, materials with textures, adjacency and last
// the skin, which calls back into the owning model's BuildSkin. A stage runs only if the ones
// before it succeeded. A failure ends in DestroyMeshContainer, which copes with a half-filled
// container because its fields start at null. Memory allocated here with new[] or new has to be
// freed by the matching destroy method.
constexpr int PathBytes = 260;

// The material of a mesh that names none: grey, with alpha 0.
D3DXMATERIAL DefaultMaterial() {
  D3DXMATERIAL material{};
  material.MatD3D.Diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
  material.MatD3D.Specular = material.MatD3D.Diffuse;
  return material;
}

template <class T>
void Release(T*& pointer) {
  if (pointer != nullptr) pointer->Release();
  pointer = nullptr;
}

}  // namespace

HRESULT MeshHierarchyAllocator::CopyName(LPCSTR name, LPSTR* target) {
  *target = nullptr;
  if (name == nullptr) return S_OK;
  // The terminator counts too: "abc" takes 4 bytes.
  const std::size_t bytes = std::strlen(name) + 1;
  *target = new (std::nothrow) char[bytes];
  if (*target == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*target, name, bytes);
  return S_OK;
}

HRESULT MeshHierarchyAllocator::CreateFrame(LPCSTR name, LPD3DXFRAME* outFrame) {
  *outFrame = nullptr;
  // The braces zero the record, so its name and its sibling, child and container links start at
  // null.
  auto* frame = new (std::nothrow) ModelFrame{};
  if (frame == nullptr) return E_OUTOFMEMORY;
  if (FAILED(CopyName(name, &frame->Name))) {
    delete frame;
    return E_OUTOFMEMORY;
  }
  D3DXMatrixIdentity(&frame->TransformationMatrix);
  D3DXMatrixIdentity(&frame->combined);
  *outFrame = frame;
  return S_OK;
}

HRESULT MeshHierarchyAllocator::CreateMeshContainer(LPCSTR name, const D3DXMESHDATA* meshData,
                                                    const D3DXMATERIAL* materials, const D3DXEFFECTINSTANCE*,
                                                    DWORD materialCount, const DWORD* adjacency,
                                                    LPD3DXSKININFO skinInfo, LPD3DXMESHCONTAINER* outContainer) {
  *outContainer = nullptr;
  if (meshData == nullptr || meshData->Type != D3DXMESHTYPE_MESH || meshData->pMesh == nullptr) return E_FAIL;
  // GetFVF returns 0 for a vertex layout that no FVF code can express. TakeMesh and BuildSkin both
  // clone by FVF, so such a mesh is refused.
  if (meshData->pMesh->GetFVF() == 0) return E_FAIL;
  auto* container = new (std::nothrow) ModelMeshContainer{};
  if (container == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = CopyName(name, &container->Name);
  IDirect3DDevice9* device = nullptr;
  // GetDevice adds a reference, which is dropped after the last stage whether or not the stages
  // succeeded.
  meshData->pMesh->GetDevice(&device);
  const DWORD faces = meshData->pMesh->GetNumFaces();
  if (SUCCEEDED(hr)) hr = TakeMesh(meshData, container);
  if (SUCCEEDED(hr)) hr = CopyMaterials(materials, materialCount, device, container);
  if (SUCCEEDED(hr)) {
    // Three neighbours per face, so 100 faces take 300 entries. Without adjacency from the caller
    // the entries become 0xFFFFFFFF, which D3DX reads as "no neighbour". The array has to exist
    // before TakeSkin, because BuildSkin hands it to the mesh conversion.
    container->pAdjacency = new (std::nothrow) DWORD[std::size_t(faces) * 3];
    if (container->pAdjacency == nullptr) hr = E_OUTOFMEMORY;
    else if (adjacency != nullptr) std::memcpy(container->pAdjacency, adjacency, std::size_t(faces) * 3 * sizeof(DWORD));
    else std::memset(container->pAdjacency, 0xFF, std::size_t(faces) * 3 * sizeof(DWORD));
  }
  if (SUCCEEDED(hr) && skinInfo != nullptr) hr = TakeSkin(skinInfo, container);
  Release(device);
  if (FAILED(hr)) {
    DestroyMeshContainer(container);
    return hr;
  }
  *outContainer = container;
  return S_OK;
}

// A mesh without normals is cloned with them so that it can be lit.
HRESULT MeshHierarchyAllocator::TakeMesh(const D3DXMESHDATA* meshData, ModelMeshContainer* container) {
  ID3DXMesh* mesh = meshData->pMesh;
  container->MeshData.Type = D3DXMESHTYPE_MESH;
  if (mesh->GetFVF() & D3DFVF_NORMAL) {
    container->MeshData.pMesh = mesh;
    // The container holds its own reference beside the caller's, and DestroyMeshContainer releases
    // it.
    mesh->AddRef();
    return S_OK;
  }
  IDirect3DDevice9* device = nullptr;
  mesh->GetDevice(&device);
  // The clone comes with a reference that the container takes over, so no AddRef follows as it
  // does for a shared mesh.
  const HRESULT hr = mesh->CloneMeshFVF(mesh->GetOptions(), mesh->GetFVF() | D3DFVF_NORMAL, device,
                                        &container->MeshData.pMesh);
  Release(device);
  if (FAILED(hr)) return hr;
  D3DXComputeNormals(container->MeshData.pMesh, nullptr);
  return S_OK;
}

HRESULT MeshHierarchyAllocator::CopyMaterials(const D3DXMATERIAL* materials, DWORD materialCount,
                                              IDirect3DDevice9* device, ModelMeshContainer* container) {
  // The count is at least 1: a materialCount of 3 with a null array gives one entry, filled with
  // the default material.
  container->NumMaterials = materialCount > 0 && materials != nullptr ? materialCount : 1;
  container->pMaterials = new (std::nothrow) D3DXMATERIAL[container->NumMaterials];
  // The empty parentheses null the entries, so DestroyMeshContainer can walk the whole array even
  // if loading stops early.
  container->textures = new (std::nothrow) IDirect3DTexture9*[container->NumMaterials]();
  if (container->pMaterials == nullptr || container->textures == nullptr) return E_OUTOFMEMORY;
  // A count of 1 may also be one real material, so the inputs are tested again before the default
  // is used.
  if (container->NumMaterials == 1 && (materialCount == 0 || materials == nullptr)) {
    container->pMaterials[0] = DefaultMaterial();
    return S_OK;
  }
  for (DWORD i = 0; i < materialCount; ++i) {
    container->pMaterials[i] = materials[i];
    if (materials[i].pTextureFilename != nullptr) {
      // Whatever the search answers, the path it leaves is the one to try.
      char path[PathBytes] = {};
      LocateMediaFile(path, PathBytes, materials[i].pTextureFilename);
      // A texture that cannot be loaded does not fail the model. Its slot stays null and the part
      // is drawn untextured.
      if (FAILED(D3DXCreateTextureFromFileA(device, path, &container->textures[i]))) container->textures[i] = nullptr;
    }
    // The struct copy brought along the caller's string pointer. It is cleared because the
    // container does not own that string.
    container->pMaterials[i].pTextureFilename = nullptr;
  }
  return S_OK;
}

HRESULT MeshHierarchyAllocator::TakeSkin(LPD3DXSKININFO skinInfo, ModelMeshContainer* container) {
  container->pSkinInfo = skinInfo;
  skinInfo->AddRef();
  // A second reference to the same mesh. BuildSkin releases MeshData.pMesh and converts from
  // sourceMesh, so the loaded mesh must survive that release.
  container->sourceMesh = container->MeshData.pMesh;
  container->sourceMesh->AddRef();
  const DWORD bones = skinInfo->GetNumBones();
  container->boneOffsets = new (std::nothrow) D3DXMATRIX[bones];
  if (container->boneOffsets == nullptr) return E_OUTOFMEMORY;
  for (DWORD b = 0; b < bones; ++b) container->boneOffsets[b] = *skinInfo->GetBoneOffsetMatrix(b);
  return owner->BuildSkin(container);
}

HRESULT MeshHierarchyAllocator::DestroyFrame(LPD3DXFRAME frame) {
  delete[] frame->Name;
  // D3DXFRAME has no virtual destructor, so the delete must go through the type that CreateFrame
  // allocated.
  delete static_cast<ModelFrame*>(frame);
  return S_OK;
}

HRESULT MeshHierarchyAllocator::DestroyMeshContainer(LPD3DXMESHCONTAINER base) {
  auto* container = static_cast<ModelMeshContainer*>(base);
  delete[] container->Name;
  delete[] container->pAdjacency;
  delete[] container->pMaterials;
  delete[] container->boneOffsets;
  if (container->textures != nullptr) {
    // NumMaterials is the length of this array; CopyMaterials sets it before allocating, so it is
    // valid whenever textures is not null.
    for (DWORD i = 0; i < container->NumMaterials; ++i) Release(container->textures[i]);
  }
  delete[] container->textures;
  delete[] container->boneMatrixLinks;
  Release(container->boneCombinations);
  Release(container->MeshData.pMesh);
  Release(container->pSkinInfo);
  Release(container->sourceMesh);
  delete container;
  return S_OK;
}
