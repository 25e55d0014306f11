// Present parameters, Reset and device loss. A window never really loses
// its device here; loss comes from a full-screen window losing the focus,
// or from the test aid of d3d9_simulation.h.
#include <d3d9_simulation.h>
#include <sdl_window_bridge.h>

#include "device9.h"
#include "direct3d9.h"
#include "dirty_groups.h"
#include "display_modes.h"
#include "surface9.h"

namespace d3d9 {

namespace {

bool ValidInterval(UINT interval) {
  return interval == D3DPRESENT_INTERVAL_DEFAULT || interval == D3DPRESENT_INTERVAL_ONE ||
         interval == D3DPRESENT_INTERVAL_IMMEDIATE;
}

// The display format a full-screen back buffer of this format is shown in.
D3DFORMAT DisplayFormatFor(D3DFORMAT backBuffer) {
  return backBuffer == D3DFMT_R5G6B5 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
}

}  // namespace

// Fills in what Direct3D fills in (a window's size and format, one back
// buffer) and refuses what this device cannot make.
HRESULT Device9::ValidatePresentParameters(D3DPRESENT_PARAMETERS* p) const {
  if (p->BackBufferCount > 1 || p->SwapEffect < D3DSWAPEFFECT_DISCARD || p->SwapEffect > D3DSWAPEFFECT_COPY ||
      p->MultiSampleType != D3DMULTISAMPLE_NONE || !ValidInterval(p->PresentationInterval)) {
    return D3DERR_INVALIDCALL;
  }
  if (p->hDeviceWindow != nullptr && SdlWindowFromHwnd(p->hDeviceWindow) != window_) return D3DERR_INVALIDCALL;
  p->BackBufferCount = 1;
  if (p->Windowed) {
    if (p->FullScreen_RefreshRateInHz != 0) return D3DERR_INVALIDCALL;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (p->BackBufferWidth == 0) p->BackBufferWidth = static_cast<UINT>(width > 0 ? width : 1);
    if (p->BackBufferHeight == 0) p->BackBufferHeight = static_cast<UINT>(height > 0 ? height : 1);
    if (p->BackBufferFormat == D3DFMT_UNKNOWN) p->BackBufferFormat = direct3d_->Adapter().desktopFormat;
  } else if (!direct3d_->OffersMode(DisplayFormatFor(p->BackBufferFormat), p->BackBufferWidth, p->BackBufferHeight,
                                    p->FullScreen_RefreshRateInHz) ||
             !BackBufferFitsDisplay(DisplayFormatFor(p->BackBufferFormat), p->BackBufferFormat)) {
    return D3DERR_INVALIDCALL;
  }
  const auto maxSize = static_cast<UINT>(direct3d_->Adapter().maxTextureSize);
  if (FindColourBufferFormat(p->BackBufferFormat) == nullptr || p->BackBufferWidth > maxSize ||
      p->BackBufferHeight > maxSize) {
    return D3DERR_INVALIDCALL;
  }
  if (p->EnableAutoDepthStencil && FindDepthBufferFormat(p->AutoDepthStencilFormat) == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

// Windowed: leave full screen. Full screen: switch the display when the
// machine has the mode, else cover the desktop and let Present scale.
void Device9::ApplyDisplayMode(const D3DPRESENT_PARAMETERS& p) {
  HWND window = HwndFromSdlWindow(window_);
  if (p.Windowed) {
    LeaveDeviceFullscreen(window);
    return;
  }
  const bool switchDisplay = IsNativeMode(p.BackBufferWidth, p.BackBufferHeight, p.FullScreen_RefreshRateInHz);
  EnterDeviceFullscreen(window, static_cast<int>(p.BackBufferWidth), static_cast<int>(p.BackBufferHeight),
                        static_cast<int>(p.FullScreen_RefreshRateInHz), switchDisplay);
}

HRESULT Device9::ApplyPresentParameters(const D3DPRESENT_PARAMETERS& p) {
  ApplyDisplayMode(p);
  context_.ShowBlack();
  const DepthBufferInfo* depth = p.EnableAutoDepthStencil ? FindDepthBufferFormat(p.AutoDepthStencilFormat) : nullptr;
  // The black frame was drawn past the device's copy of OpenGL's state.
  glState_.Forget();
  if (!backBuffer_.Create(glState_, p.BackBufferWidth, p.BackBufferHeight, *FindColourBufferFormat(p.BackBufferFormat),
                          depth)) {
    backBuffer_.Destroy(glState_);
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  present_ = p;
  context_.SetPresentationInterval(p.PresentationInterval);
  return D3D_OK;
}

void Device9::RestoreDefaultState() {
  SetDefaultState(&state_, present_.EnableAutoDepthStencil != FALSE, present_.BackBufferWidth,
                  present_.BackBufferHeight);
  dirty_ = kDirtyAll;
  inScene_ = false;
}

HRESULT Device9::TestCooperativeLevel() {
  switch (loss_) {
    case Loss::kNone: return D3D_OK;
    case Loss::kLost:
      // A simulated loss is over at once; a real one once the window has the focus again.
      if (!lossWaitsForFocus_) loss_ = Loss::kNotReset;
      return D3DERR_DEVICELOST;
    default: return D3DERR_DEVICENOTRESET;
  }
}

// Every default-pool resource, state block and held back buffer must be
// gone first; a failed Reset leaves the device waiting for a good one.
HRESULT Device9::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (parameters == nullptr) return D3DERR_INVALIDCALL;
  if (loss_ == Loss::kLost) return D3DERR_DEVICELOST;
  if (liveDefaultResources_ > 0 || liveStateBlocks_ > 0 || recording_ != nullptr ||
      backBufferSurface_->References() > 0) {
    loss_ = Loss::kNotReset;
    return D3DERR_INVALIDCALL;
  }
  HRESULT result = ValidatePresentParameters(parameters);
  if (SUCCEEDED(result)) result = ApplyPresentParameters(*parameters);
  if (FAILED(result)) {
    loss_ = Loss::kNotReset;
    return result;
  }
  RestoreDefaultState();
  loss_ = Loss::kNone;
  return D3D_OK;
}

void Device9::SimulateLoss() {
  loss_ = Loss::kLost;
  lossWaitsForFocus_ = false;
}

void Device9::ObserveWindowEvent(const SDL_Event& event, void* context) {
  auto* device = static_cast<Device9*>(context);
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(device->window_)) return;
  const bool fullscreen = !device->present_.Windowed;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      if (fullscreen && device->loss_ == Loss::kNone) {
        device->loss_ = Loss::kLost;
        device->lossWaitsForFocus_ = true;
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (device->loss_ == Loss::kLost && device->lossWaitsForFocus_) device->loss_ = Loss::kNotReset;
      break;
    default: break;
  }
}

}  // namespace d3d9

void D3D9SimulateDeviceLoss(IDirect3DDevice9* device) {
  if (auto* own = dynamic_cast<d3d9::Device9*>(device); own != nullptr) own->SimulateLoss();
}
