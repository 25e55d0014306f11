// Device creation, lifetime and the small queries.
#include "device9.h"

#include <sdl_window_bridge.h>

#include <algorithm>

#include "buffer9.h"
#include "direct3d9.h"
#include "dirty_groups.h"
#include "state_block9.h"
#include "surface9.h"
#include "texture9.h"

namespace d3d9 {

namespace {

// Exactly one kind of vertex processing; a pure device processes in hardware.
bool ValidBehaviour(DWORD flags) {
  const DWORD processing = flags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                    D3DCREATE_MIXED_VERTEXPROCESSING);
  // Comparing against each single flag refuses both none and a combination: software together with
  // hardware equals none of the three.
  const bool one = processing == D3DCREATE_SOFTWARE_VERTEXPROCESSING ||
                   processing == D3DCREATE_HARDWARE_VERTEXPROCESSING || processing == D3DCREATE_MIXED_VERTEXPROCESSING;
  const bool pureOk = (flags & D3DCREATE_PUREDEVICE) == 0 || processing == D3DCREATE_HARDWARE_VERTEXPROCESSING;
  return one && pureOk;
}

}  // namespace

HRESULT Device9::Create(Direct3D9* direct3d, HWND focusWindow, DWORD behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                        Device9** outDevice) {
  if (!ValidBehaviour(behaviorFlags)) return D3DERR_INVALIDCALL;
  HWND windowHandle = parameters->hDeviceWindow != nullptr ? parameters->hDeviceWindow : focusWindow;
  SDL_Window* window = SdlWindowFromHwnd(windowHandle);
  // The context is created on this window, so it must already carry SDL's OpenGL flag.
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) return D3DERR_INVALIDCALL;
  auto* device = new Device9(direct3d, focusWindow, behaviorFlags);
  device->window_ = window;
  // The context has to come first, because CreateWhiteTexture calls OpenGL at once. From here on a
  // failure gives the device up through Release, and outDevice is left unwritten.
  if (!device->context_.Create(window) || !device->CreateWhiteTexture()) {
    device->Release();
    return D3DERR_NOTAVAILABLE;
  }
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  // The driver's count is held between 1 and kStageCount, the length of the per-stage arrays, so a
  // larger report cannot lead past their end.
  device->textureUnits_ = static_cast<UINT>(std::clamp<GLint>(units, 1, kStageCount));
  glGetIntegerv(GL_MAX_LIGHTS, &device->maxLights_);
  // Validation goes first, so refused parameters are never applied.
  HRESULT result = device->ValidatePresentParameters(parameters);
  if (SUCCEEDED(result)) result = device->ApplyPresentParameters(*parameters);
  if (FAILED(result)) {
    device->Release();
    return result;
  }
  device->RestoreDefaultState();
  // Registered last, so window events reach only a device that is fully set up.
  AddSdlEventObserver(&Device9::ObserveWindowEvent, device);
  *outDevice = device;
  return D3D_OK;
}

Device9::Device9(Direct3D9* direct3d, HWND focusWindow, DWORD behaviorFlags)
    : direct3d_(direct3d), backBufferSurface_(std::make_unique<BackBufferSurface>(this)) {
  // Held until the last line of the destructor, as the adapter's details and the caps are read
  // through this object.
  direct3d_->AddRef();
  creation_ = {D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, focusWindow, behaviorFlags};
  softwareVertexProcessing_ = (behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
  SetDefaultState(&state_, false, 0, 0);
}

// Every resource and state block holds a reference, so none is left when this runs.
Device9::~Device9() {
  // The order matters: events stop before anything is torn down, and the OpenGL objects are
  // deleted while their context is current, before it is destroyed.
  RemoveSdlEventObserver(&Device9::ObserveWindowEvent, this);
  if (!present_.Windowed) LeaveDeviceFullscreen(HwndFromSdlWindow(window_));
  context_.MakeCurrent();
  backBuffer_.Destroy(glState_);
  if (whiteTexture_ != 0) glState_.DeleteTexture(whiteTexture_);
  context_.Destroy();
  direct3d_->Release();
}

// Makes the single opaque white texel that ApplyDirtyStates hands to BindStageTextures. Limiting
// the texture to level 0 makes it complete without mipmaps.
bool Device9::CreateWhiteTexture() {
  const DWORD white = 0xFFFFFFFF;
  glGenTextures(1, &whiteTexture_);
  glState_.BindTextureForUpload(whiteTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
  return glGetError() == GL_NO_ERROR;
}

const AdapterInfo& Device9::Adapter() const { return direct3d_->Adapter(); }

UINT Device9::GetAvailableTextureMem() {
  // Textures live in system memory under a software rasteriser.
  const auto megabytes = static_cast<unsigned long long>(std::max(SDL_GetSystemRAM(), 0));
  // Capped so that the byte count fits a UINT: 2048 MB gives 0x80000000, while 8192 MB would need
  // 34 bits and is reported as 0xFFF00000.
  return static_cast<UINT>(std::min<unsigned long long>(megabytes << 20, 0xFFF00000ull));
}

// Managed resources are always resident, so there is nothing to evict.
HRESULT Device9::EvictManagedResources() { return D3D_OK; }

HRESULT Device9::GetDirect3D(IDirect3D9** outDirect3d) {
  if (outDirect3d == nullptr) return D3DERR_INVALIDCALL;
  direct3d_->AddRef();
  *outDirect3d = direct3d_;
  return D3D_OK;
}

HRESULT Device9::GetDeviceCaps(D3DCAPS9* caps) {
  if (caps == nullptr) return D3DERR_INVALIDCALL;
  *caps = direct3d_->Caps();
  return D3D_OK;
}

HRESULT Device9::GetDisplayMode(UINT swapChain, D3DDISPLAYMODE* mode) {
  if (swapChain != 0 || mode == nullptr) return D3DERR_INVALIDCALL;
  if (present_.Windowed) return direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, mode);
  // A display mode carries no alpha, so every back buffer format but R5G6B5 is reported as
  // X8R8G8B8.
  const D3DFORMAT format = present_.BackBufferFormat == D3DFMT_R5G6B5 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  *mode = {present_.BackBufferWidth, present_.BackBufferHeight, present_.FullScreen_RefreshRateInHz, format};
  return D3D_OK;
}

HRESULT Device9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* parameters) {
  if (parameters == nullptr) return D3DERR_INVALIDCALL;
  *parameters = creation_;
  return D3D_OK;
}

// The device's own cursor has no image until one is given, and this device
// takes none, so its position is kept but nothing is drawn.
void Device9::SetCursorPosition(int, int, DWORD) {}

// Answers the previous setting, so the first ShowCursor(TRUE) returns FALSE.
BOOL Device9::ShowCursor(BOOL show) { return std::exchange(cursorShown_, show != FALSE) ? TRUE : FALSE; }

HRESULT Device9::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  // There is one swap chain with one back buffer, so only index 0 of each exists.
  if (swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
  backBufferSurface_->AddRef();
  *surface = backBufferSurface_.get();
  return D3D_OK;
}

HRESULT Device9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (index != 0) return D3DERR_NOTFOUND;
  // The render target is the same surface object that GetBackBuffer hands out, with a reference
  // added for the caller.
  backBufferSurface_->AddRef();
  *surface = backBufferSurface_.get();
  return D3D_OK;
}

// Each attached resource keeps the device alive; those in the default pool are also counted. Every
// call needs a DetachResource with the same pool, or the count drifts.
void Device9::AttachResource(D3DPOOL pool) {
  AddRef();
  if (pool == D3DPOOL_DEFAULT) ++liveDefaultResources_;
}

void Device9::DetachResource(D3DPOOL pool) {
  // The count drops before Release, which may destroy the device; no member may be touched after
  // it.
  if (pool == D3DPOOL_DEFAULT) --liveDefaultResources_;
  Release();
}

void Device9::ForgetTexture(Texture9* texture) {
  // One texture can be bound to several stages, so all of them are searched. Marking the stages
  // dirty makes the next draw set them up again without it.
  std::replace(std::begin(state_.textures), std::end(state_.textures), texture, static_cast<Texture9*>(nullptr));
  dirty_ |= kDirtyStages;
}

void Device9::ForgetVertexBuffer(VertexBuffer9* buffer) {
  // Offset and stride are cleared along with the buffer. No dirty mark is needed, since each draw
  // reads the stream afresh and DrawPrimitive refuses a null buffer.
  if (state_.stream.buffer == buffer) state_.stream = {};
}

void Device9::ForgetIndexBuffer(IndexBuffer9* buffer) {
  if (state_.indices == buffer) state_.indices = nullptr;
}

}  // namespace d3d9
