// Texture-level and back-buffer surfaces.
#include "surface9.h"

#include "device9.h"
#include "texture9.h"

namespace d3d9 {

// Gives callers surface objects that lean on a larger owner. A level surface forwards its calls to
// its texture, adding its level number where one is needed. The back-buffer surface counts its own
// references and holds the device only while that count is above zero. Its LockRect copies pixels
// from the render target into lockedPixels_, and UnlockRect writes them back to the area
// remembered in between.
HRESULT Surface9::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid != IID_IUnknown && riid != IID_IDirect3DSurface9 && riid != IID_IDirect3DResource9) return E_NOINTERFACE;
  // The call is virtual, so the reference lands on the texture or on the back buffer's own count.
  AddRef();
  *object = static_cast<IDirect3DSurface9*>(this);
  return S_OK;
}

// The texture owns this object through its level's slot, so both share one count and the surface
// is freed with the texture. After the last Release neither may be touched.
ULONG LevelSurface::AddRef() { return texture_->AddRef(); }
ULONG LevelSurface::Release() { return texture_->Release(); }
HRESULT LevelSurface::GetDevice(IDirect3DDevice9** device) { return texture_->GetDevice(device); }
DWORD LevelSurface::SetPriority(DWORD priority) { return texture_->SetPriority(priority); }
DWORD LevelSurface::GetPriority() { return texture_->GetPriority(); }
HRESULT LevelSurface::GetContainer(REFIID riid, void** container) { return texture_->QueryInterface(riid, container); }
HRESULT LevelSurface::GetDesc(D3DSURFACE_DESC* desc) { return texture_->GetLevelDesc(level_, desc); }

// The lock state lives in the texture's level, so a lock taken here also blocks one taken through
// the texture, and the other way round.
HRESULT LevelSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  return texture_->LockRect(level_, locked, rect, flags);
}

HRESULT LevelSurface::UnlockRect() { return texture_->UnlockRect(level_); }

ULONG BackBufferSurface::AddRef() {
  // Only the step from 0 to 1 reaches the device: three AddRefs and three Releases here cost it
  // one of each.
  if (references_++ == 0) device_->AddRef();
  return references_;
}

ULONG BackBufferSurface::Release() {
  // A surplus Release stops here; otherwise the unsigned count would wrap round.
  if (references_ == 0) return 0;
  const ULONG left = --references_;
  // The device may go with this reference, and this surface with it.
  if (left == 0) device_->Release();
  return left;
}

HRESULT BackBufferSurface::GetDevice(IDirect3DDevice9** device) {
  return device_->QueryInterface(IID_IDirect3DDevice9, reinterpret_cast<void**>(device));
}

HRESULT BackBufferSurface::GetContainer(REFIID riid, void** container) {
  // The swap chain is not an object of its own here; the device stands for it.
  return device_->QueryInterface(riid, container);
}

HRESULT BackBufferSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  const D3DPRESENT_PARAMETERS& present = device_->PresentParameters();
  *desc = {present.BackBufferFormat, D3DRTYPE_SURFACE,           D3DUSAGE_RENDERTARGET,   D3DPOOL_DEFAULT,
           present.MultiSampleType,  present.MultiSampleQuality, present.BackBufferWidth, present.BackBufferHeight};
  return D3D_OK;
}

HRESULT BackBufferSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  const D3DPRESENT_PARAMETERS& present = device_->PresentParameters();
  if (locked == nullptr || locked_ || (present.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) == 0) {
    return D3DERR_INVALIDCALL;
  }
  const RenderTarget& target = device_->BackBuffer();
  const RECT whole = {0, 0, static_cast<LONG>(target.Width()), static_cast<LONG>(target.Height())};
  const RECT area = rect != nullptr ? *rect : whole;
  // Right and bottom are exclusive, so a rectangle may end exactly at the target's width and
  // height. Empty and inverted ones are refused.
  if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom || area.right > whole.right ||
      area.bottom > whole.bottom) {
    return D3DERR_INVALIDCALL;
  }
  // The buffer holds just the locked area, so the pitch is that of the area and not of the whole
  // back buffer. At 4 bytes per pixel, columns 10 to 110 give 400.
  const UINT pitch = static_cast<UINT>(area.right - area.left) * target.Colour()->bytesPerPixel;
  lockedPixels_.resize(static_cast<size_t>(pitch) * static_cast<size_t>(area.bottom - area.top));
  device_->MakeCurrent();
  target.ReadPixels(device_->GlState(), area, lockedPixels_.data(), pitch);
  // UnlockRect gets no rectangle, so the area is kept for it.
  lockedArea_ = area;
  locked_ = true;
  lockedReadOnly_ = (flags & D3DLOCK_READONLY) != 0;
  locked->Pitch = static_cast<INT>(pitch);
  locked->pBits = lockedPixels_.data();
  return D3D_OK;
}

HRESULT BackBufferSurface::UnlockRect() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  if (!lockedReadOnly_) {
    RenderTarget& target = device_->BackBuffer();
    // Worked out from the same area as in LockRect, so the rows match the layout the caller wrote
    // in.
    const UINT pitch = static_cast<UINT>(lockedArea_.right - lockedArea_.left) * target.Colour()->bytesPerPixel;
    device_->MakeCurrent();
    target.WritePixels(device_->GlState(), lockedArea_, lockedPixels_.data(), pitch);
  }
  return D3D_OK;
}

}  // namespace d3d9
