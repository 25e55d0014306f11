// The one way a prepared surface reaches the device: a texture of its size,
// format and level count, each level written through LockRect at the pitch
// the device gives.
#include <cstring>

#include "texture_formats.h"
#include "texture_upload.h"

namespace d3dx {
namespace {

HRESULT FillLevel(IDirect3DTexture9* texture, UINT level, D3DFORMAT format, const LevelBytes& bytes) {
  D3DSURFACE_DESC desc;
  HRESULT result = texture->GetLevelDesc(level, &desc);
  if (FAILED(result)) return result;
  const size_t rowBytes = RowBytes(format, desc.Width);
  const UINT rows = RowCount(format, desc.Height);
  if (bytes.size() != rowBytes * rows) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked;
  result = texture->LockRect(level, &locked, nullptr, 0);
  if (FAILED(result)) return result;
  for (UINT row = 0; row < rows; ++row) {
    std::memcpy(static_cast<BYTE*>(locked.pBits) + static_cast<ptrdiff_t>(row) * locked.Pitch, &bytes[row * rowBytes],
                rowBytes);
  }
  return texture->UnlockRect(level);
}

}  // namespace

HRESULT UploadSurface(IDirect3DDevice9* device, const SurfaceImage& image, DWORD usage, D3DPOOL pool,
                      IDirect3DTexture9** outTexture) {
  IDirect3DTexture9* texture = nullptr;
  const auto levels = static_cast<UINT>(image.levels.size());
  HRESULT result = device->CreateTexture(image.width, image.height, levels, usage, image.format, pool, &texture, nullptr);
  if (FAILED(result)) return result;
  for (UINT level = 0; level < levels && SUCCEEDED(result); ++level) {
    result = FillLevel(texture, level, image.format, image.levels[level]);
  }
  if (FAILED(result)) {
    texture->Release();
    return result;
  }
  *outTexture = texture;
  return S_OK;
}

}  // namespace d3dx
