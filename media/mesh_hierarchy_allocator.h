// Builds and frees the frames and mesh containers of a skinned model while
// D3DX loads or destroys its hierarchy.
#pragma once

#include <d3dx9.h>

#include "media/model_frame.h"

class SkinnedModel;

class MeshHierarchyAllocator : public ID3DXAllocateHierarchy {
 public:
  explicit MeshHierarchyAllocator(SkinnedModel* owner) : owner(owner) {}

  HRESULT CreateFrame(LPCSTR name, LPD3DXFRAME* outFrame) override;
  // Adds normals when the mesh lacks them, loads the materials' textures,
  // and builds the blended mesh of a skin with the owner's device and caps.
  HRESULT CreateMeshContainer(LPCSTR name, const D3DXMESHDATA* meshData, const D3DXMATERIAL* materials,
                              const D3DXEFFECTINSTANCE* effects, DWORD materialCount, const DWORD* adjacency,
                              LPD3DXSKININFO skinInfo, LPD3DXMESHCONTAINER* outContainer) override;
  HRESULT DestroyFrame(LPD3DXFRAME frame) override;
  HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER container) override;

  // A heap copy of name (none stays none) into *target.
  static HRESULT CopyName(LPCSTR name, LPSTR* target);

 private:
  HRESULT TakeMesh(const D3DXMESHDATA* meshData, ModelMeshContainer* container);
  HRESULT CopyMaterials(const D3DXMATERIAL* materials, DWORD materialCount, IDirect3DDevice9* device,
                        ModelMeshContainer* container);
  HRESULT TakeSkin(LPD3DXSKININFO skinInfo, ModelMeshContainer* container);

  SkinnedModel* owner;  // the model being loaded or released
};
