// Memory textures: every level holds its rows at a pitch a little wider than
// they are, so that a writer that ignores the pitch is caught.
#include "tests/fuzz/memory_texture_device.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/d3dx9/src/texture_formats.h"

namespace karnoby_fuzz {
namespace {

UINT LevelSize(UINT size, UINT level) { return size >> level > 0 ? size >> level : 1; }

class MemoryTexture final : public karnoby_test::MemoryResource<IDirect3DTexture9, D3DRTYPE_TEXTURE> {
 public:
  MemoryTexture(UINT width, UINT height, UINT levels, D3DFORMAT format) : width_(width), height_(height), format_(format) {
    for (UINT level = 0; level < levels; ++level) {
      const size_t pitch = d3dx::RowBytes(format, LevelSize(width, level)) + 8;
      levels_.emplace_back(pitch * d3dx::RowCount(format, LevelSize(height, level)));
    }
  }
  DWORD SetLOD(DWORD) override { return 0; }
  DWORD GetLOD() override { return 0; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(levels_.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override {
    if (level >= levels_.size()) return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Pool = D3DPOOL_MANAGED;
    desc->Width = LevelSize(width_, level);
    desc->Height = LevelSize(height_, level);
    return S_OK;
  }
  // The loader fills levels through LockRect alone; a loader that asked for a
  // surface would need this double to grow, so the run stops and says so.
  HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) override {
    std::fputs("memory texture: GetSurfaceLevel is not served\n", stderr);
    std::abort();
  }
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD) override {
    if (level >= levels_.size() || rect != nullptr) return D3DERR_INVALIDCALL;
    out->Pitch = static_cast<INT>(d3dx::RowBytes(format_, LevelSize(width_, level)) + 8);
    out->pBits = levels_[level].data();
    return S_OK;
  }
  HRESULT UnlockRect(UINT level) override { return level < levels_.size() ? S_OK : D3DERR_INVALIDCALL; }
  HRESULT AddDirtyRect(const RECT*) override { return S_OK; }

 private:
  UINT width_;
  UINT height_;
  D3DFORMAT format_;
  std::vector<std::vector<BYTE>> levels_;
};

}  // namespace

HRESULT MemoryTextureDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL,
                                           IDirect3DTexture9** out, HANDLE*) {
  if (width == 0 || height == 0 || levels == 0 || out == nullptr) return D3DERR_INVALIDCALL;
  *out = new MemoryTexture(width, height, levels, format);
  return S_OK;
}

}  // namespace karnoby_fuzz
