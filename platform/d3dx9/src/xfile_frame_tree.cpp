// Walking a frame tree: finding a frame by name and destroying the whole
// tree through the application's allocator. Sibling chains are walked in a
// loop, so only the depth of the tree uses the stack.
#include <cstring>

#include <d3dx9_anim.h>

LPD3DXFRAME D3DXFrameFind(const D3DXFRAME* pFrameRoot, LPCSTR Name) {
  if (Name == nullptr) return nullptr;
  for (const D3DXFRAME* frame = pFrameRoot; frame != nullptr; frame = frame->pFrameSibling) {
    if (frame->Name != nullptr && std::strcmp(frame->Name, Name) == 0) return const_cast<LPD3DXFRAME>(frame);
    if (LPD3DXFRAME found = D3DXFrameFind(frame->pFrameFirstChild, Name)) return found;
  }
  return nullptr;
}

HRESULT D3DXFrameDestroy(LPD3DXFRAME pFrameRoot, LPD3DXALLOCATEHIERARCHY pAlloc) {
  if (pAlloc == nullptr) return D3DERR_INVALIDCALL;
  for (LPD3DXFRAME frame = pFrameRoot; frame != nullptr;) {
    LPD3DXFRAME next = frame->pFrameSibling;
    for (LPD3DXMESHCONTAINER container = frame->pMeshContainer; container != nullptr;) {
      LPD3DXMESHCONTAINER nextContainer = container->pNextMeshContainer;
      pAlloc->DestroyMeshContainer(container);
      container = nextContainer;
    }
    D3DXFrameDestroy(frame->pFrameFirstChild, pAlloc);
    pAlloc->DestroyFrame(frame);
    frame = next;
  }
  return S_OK;
}
