// Buffer locking and descriptions.
#include "buffer9.h"

namespace d3d9 {

HRESULT BufferStorage::Lock(UINT offset, UINT size, void** outData) {
  if (outData == nullptr) return D3DERR_INVALIDCALL;
  *outData = nullptr;
  if (offset > bytes_.size() || size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
  ++locks_;
  *outData = bytes_.data() + offset;
  return D3D_OK;
}

HRESULT BufferStorage::Unlock() {
  if (locks_ == 0) return D3DERR_INVALIDCALL;
  --locks_;
  return D3D_OK;
}

HRESULT VertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, Usage(), Pool(), storage_.Size(), fvf_};
  return D3D_OK;
}

HRESULT IndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = {format_, D3DRTYPE_INDEXBUFFER, Usage(), Pool(), storage_.Size()};
  return D3D_OK;
}

}  // namespace d3d9
