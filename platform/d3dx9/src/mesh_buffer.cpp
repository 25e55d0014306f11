// A block of memory with a reference count, as D3DX hands out tables.
#include <new>
#include <vector>

#include <com_object.h>
#include <d3dx9_mesh.h>

namespace {

class Buffer final : public ComObject<ID3DXBuffer> {
 public:
  explicit Buffer(DWORD size) : bytes_(size) {}
  LPVOID GetBufferPointer() override { return bytes_.data(); }
  DWORD GetBufferSize() override { return static_cast<DWORD>(bytes_.size()); }

 private:
  std::vector<BYTE> bytes_;
};

}  // namespace

HRESULT D3DXCreateBuffer(DWORD NumBytes, LPD3DXBUFFER* ppBuffer) {
  if (ppBuffer == nullptr) return D3DERR_INVALIDCALL;
  *ppBuffer = new (std::nothrow) Buffer(NumBytes);
  return *ppBuffer != nullptr ? S_OK : E_OUTOFMEMORY;
}
