// A 2D texture: each mip level kept in an OpenGL texture, read back into
// memory in its Direct3D layout for LockRect and uploaded again on UnlockRect
// (formats with unused bits keep that memory copy throughout).
#pragma once

#include <memory>
#include <vector>

#include "format_info.h"
#include "gl_state_cache.h"
#include "resource.h"

namespace d3d9 {

class LevelSurface;

class Texture9 final : public Resource<IDirect3DTexture9> {
 public:
  // Levels 0 makes the full chain. Fails for sizes over the device's limit and formats it cannot hold.
  static HRESULT Create(Device9* device, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, Texture9** outTexture);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD SetLOD(DWORD lod) override;
  DWORD GetLOD() override { return lod_; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(levels_.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  // Unlocking uploads the whole level, so no region needs marking.
  HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }

  // Binds to a texture unit with a sampler's states.
  void Bind(GlStateCache& gl, GLuint unit, const DWORD* samplerStates);

 protected:
  bool ImplementsInterface(REFIID riid) const override;

 private:
  struct Level {
    UINT width;
    UINT height;
    std::vector<BYTE> texels;  // only while locked, unless the format has unstored bits
    bool locked = false;
    bool lockedReadOnly = false;
    std::unique_ptr<LevelSurface> surface;
  };

  Texture9(Device9* device, const TextureFormatInfo& format, D3DPOOL pool, DWORD usage);
  ~Texture9() override;

  bool Lockable() const;
  void Upload(UINT level);
  void ReadBack(UINT level);
  void DropTexels(UINT level);
  void ApplySampler(const DWORD* samplerStates);

  const TextureFormatInfo& format_;
  std::vector<Level> levels_;
  DWORD lod_ = 0;
  GLuint texture_ = 0;
  DWORD appliedSampler_[D3DSAMP_STATE_COUNT] = {};
  DWORD appliedLod_ = 0;
  bool samplerApplied_ = false;
};

}  // namespace d3d9
