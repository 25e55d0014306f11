// Surfaces: a texture's mip level, and the device's back buffer.
#pragma once

#include <d3d9.h>

#include <vector>

namespace d3d9 {

class Device9;
class Texture9;

// What every surface answers alike: the interfaces it exposes and its resource type.
class Surface9 : public IDirect3DSurface9 {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) final;
  void PreLoad() final {}
  D3DRESOURCETYPE GetType() final { return D3DRTYPE_SURFACE; }
};

// One level of a texture. Its references are the texture's: holding the
// surface keeps the texture alive.
class LevelSurface final : public Surface9 {
 public:
  LevelSurface(Texture9* texture, UINT level) : texture_(texture), level_(level) {}
  ~LevelSurface() override = default;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** device) override;
  DWORD SetPriority(DWORD priority) override;
  DWORD GetPriority() override;
  HRESULT GetContainer(REFIID riid, void** container) override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

 private:
  Texture9* texture_;
  UINT level_;
};

// The back buffer, owned by the device. While the game holds it, it holds
// the device; it locks only when the device was made with a lockable back buffer.
class BackBufferSurface final : public Surface9 {
 public:
  explicit BackBufferSurface(Device9* device) : device_(device) {}
  ~BackBufferSurface() override = default;

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** device) override;
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  HRESULT GetContainer(REFIID riid, void** container) override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

  ULONG References() const { return references_; }

 private:
  Device9* device_;
  ULONG references_ = 0;
  std::vector<BYTE> lockedPixels_;
  RECT lockedArea_{};
  bool locked_ = false;
  bool lockedReadOnly_ = false;
};

}  // namespace d3d9
