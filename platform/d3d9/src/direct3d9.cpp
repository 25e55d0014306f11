// Adapter enumeration and format checks of the Direct3D object.
#include "direct3d9.h"

#include <SDL.h>
#include <malloc.h>
#include <sdl_window_bridge.h>

#include <cstdio>
#include <functional>

#include "device9.h"
#include "device_caps.h"
#include "display_modes.h"
#include "format_info.h"

namespace d3d9 {

namespace {

// Drawing takes and frees a few megabytes of heap at every frame. Without
// padding, each free hands the top of the heap back to the kernel, and the
// next frame faults it in again as fresh pages that must be cleared: some
// milliseconds of the game's thread per frame.
constexpr int HeapTopPadding = 4 << 20;

}  // namespace

// After AcquireSdlVideo succeeds, the matching ReleaseSdlVideo is left to the destructor. That is
// why a failed probe drops the object through Release instead of undoing the video here. The probe
// must come before FillDeviceCaps, which reads its result.
Direct3D9* Direct3D9::Create() {
  if (!AcquireSdlVideo()) return nullptr;
  // Acts on the allocator of the whole process, not just this object. The padding is 4 << 20 =
  // 4194304 bytes.
  mallopt(M_TOP_PAD, HeapTopPadding);
  auto* direct3d = new Direct3D9();
  if (!ProbeAdapter(&direct3d->adapter_)) {
    // Read SDL's error before Release, since the teardown may replace it.
    std::fprintf(stderr, "Direct3D: no usable OpenGL: %s\n", SDL_GetError());
    direct3d->Release();
    return nullptr;
  }
  FillDeviceCaps(direct3d->adapter_, &direct3d->caps_);
  return direct3d;
}

Direct3D9::~Direct3D9() { ReleaseSdlVideo(); }

// The adapter is judged first: adapter 1 with a reference device answers D3DERR_INVALIDCALL,
// adapter 0 with one answers D3DERR_NOTAVAILABLE.
HRESULT Direct3D9::CheckAdapterAndType(UINT adapter, D3DDEVTYPE type) {
  if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
  return type == D3DDEVTYPE_HAL ? D3D_OK : D3DERR_NOTAVAILABLE;
}

UINT Direct3D9::GetAdapterCount() { return 1; }

HRESULT Direct3D9::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* identifier) {
  if (adapter != D3DADAPTER_DEFAULT || identifier == nullptr) return D3DERR_INVALIDCALL;
  *identifier = D3DADAPTER_IDENTIFIER9{};
  // snprintf cuts a long name to the field and still ends it with a zero, here and in the two
  // fields below.
  std::snprintf(identifier->Driver, sizeof identifier->Driver, "OpenGL %s", adapter_.version.c_str());
  std::snprintf(identifier->Description, sizeof identifier->Description, "%s (%s)", adapter_.renderer.c_str(),
                adapter_.vendor.c_str());
  std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "%s", adapter_.displayName.c_str());
  // A stable identity for this renderer, so that saved choices recognise it.
  const size_t hash = std::hash<std::string>{}(adapter_.renderer);
  // Spreads a 64-bit hash over the GUID: 0x1122334455667788 gives Data1 0x55667788, Data2 0x3344
  // and Data3 0x1122. Data4 stays zero from the reset above.
  identifier->DeviceIdentifier.Data1 = static_cast<DWORD>(hash);
  identifier->DeviceIdentifier.Data2 = static_cast<WORD>(hash >> 32);
  identifier->DeviceIdentifier.Data3 = static_cast<WORD>(hash >> 48);
  return D3D_OK;
}

// Builds the same list as EnumAdapterModes, so indices from 0 to the count less one are valid as
// long as the display's modes do not change between the calls.
UINT Direct3D9::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
  if (adapter != D3DADAPTER_DEFAULT) return 0;
  return static_cast<UINT>(ListDisplayModes(format).size());
}

HRESULT Direct3D9::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* outMode) {
  if (adapter != D3DADAPTER_DEFAULT || outMode == nullptr) return D3DERR_INVALIDCALL;
  const std::vector<D3DDISPLAYMODE> modes = ListDisplayModes(format);
  // Tested before the index, so a format without modes answers D3DERR_NOTAVAILABLE even for mode
  // 0, while an index past the end of a real list is an invalid call.
  if (modes.empty()) return D3DERR_NOTAVAILABLE;
  if (mode >= modes.size()) return D3DERR_INVALIDCALL;
  *outMode = modes[mode];
  return D3D_OK;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* outMode) {
  if (adapter != D3DADAPTER_DEFAULT || outMode == nullptr) return D3DERR_INVALIDCALL;
  *outMode = DesktopMode();
  return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                   BOOL windowed) {
  if (const HRESULT result = CheckAdapterAndType(adapter, type); FAILED(result)) return result;
  if (!IsDisplayFormat(adapterFormat)) return D3DERR_NOTAVAILABLE;
  if (windowed) {
    // A window shares the desktop, so only the desktop's format can be its adapter format.
    if (adapterFormat != DesktopMode().Format) return D3DERR_NOTAVAILABLE;
    // In a window D3DFMT_UNKNOWN is allowed, as Direct3D then takes the desktop's format for the
    // back buffer.
    const bool usable = backBufferFormat == D3DFMT_UNKNOWN || FindColourBufferFormat(backBufferFormat) != nullptr;
    return usable ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  // Full screen has no such exception here: the pair of formats is left to BackBufferFitsDisplay.
  return BackBufferFitsDisplay(adapterFormat, backBufferFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::CheckTextureFormat(DWORD usage, D3DFORMAT format) const {
  // Clears the two accepted flags and refuses if anything is left. D3DUSAGE_DYNAMIC with
  // D3DUSAGE_RENDERTARGET leaves the render target bit, so such a texture is not available.
  if ((usage & ~(D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING)) != 0) return D3DERR_NOTAVAILABLE;
  const TextureFormatInfo* info = FindTextureFormat(format);
  // Compressed formats exist only where the adapter probe found S3TC support.
  if (info == nullptr || (info->needsS3tc && !adapter_.s3tc)) return D3DERR_NOTAVAILABLE;
  return D3D_OK;
}

HRESULT Direct3D9::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                     D3DRESOURCETYPE resourceType, D3DFORMAT format) {
  if (const HRESULT result = CheckAdapterAndType(adapter, type); FAILED(result)) return result;
  if (!IsDisplayFormat(adapterFormat)) return D3DERR_NOTAVAILABLE;
  switch (resourceType) {
    case D3DRTYPE_SURFACE:
      // Usage is compared whole, not by bit: a plain surface with usage 0, or a render target with
      // a further flag, falls through to not available.
      if (usage == D3DUSAGE_DEPTHSTENCIL) return FindDepthBufferFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
      if (usage == D3DUSAGE_RENDERTARGET) return FindColourBufferFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
      return D3DERR_NOTAVAILABLE;
    case D3DRTYPE_TEXTURE: return CheckTextureFormat(usage, format);
    // For vertex and index buffers only the format counts; usage is not looked at.
    case D3DRTYPE_VERTEXBUFFER: return format == D3DFMT_VERTEXDATA ? D3D_OK : D3DERR_NOTAVAILABLE;
    case D3DRTYPE_INDEXBUFFER:
      return format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32 ? D3D_OK : D3DERR_NOTAVAILABLE;
    default: return D3DERR_NOTAVAILABLE;
  }
}

HRESULT Direct3D9::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL,
                                              D3DMULTISAMPLE_TYPE samples, DWORD* qualityLevels) {
  // Cleared before the checks, so a failing call reports no quality levels.
  if (qualityLevels != nullptr) *qualityLevels = 0;
  if (const HRESULT result = CheckAdapterAndType(adapter, type); FAILED(result)) return result;
  const bool knownSurface =
      FindColourBufferFormat(surfaceFormat) != nullptr || FindDepthBufferFormat(surfaceFormat) != nullptr;
  // The back buffer is never multisampled here.
  if (!knownSurface || samples != D3DMULTISAMPLE_NONE) return D3DERR_NOTAVAILABLE;
  // One level means quality 0 is the only valid choice.
  if (qualityLevels != nullptr) *qualityLevels = 1;
  return D3D_OK;
}

HRESULT Direct3D9::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                          D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) {
  if (const HRESULT result = CheckAdapterAndType(adapter, type); FAILED(result)) return result;
  if (!IsDisplayFormat(adapterFormat) || FindColourBufferFormat(renderTargetFormat) == nullptr) {
    return D3DERR_NOTAVAILABLE;
  }
  // Colour and depth formats are checked separately, so a known depth format matches whichever
  // known colour format is asked for.
  return FindDepthBufferFormat(depthFormat) != nullptr ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D9::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
  if (caps == nullptr) return D3DERR_INVALIDCALL;
  if (const HRESULT result = CheckAdapterAndType(adapter, type); FAILED(result)) return result;
  *caps = caps_;
  return D3D_OK;
}

HRESULT Direct3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** outDevice) {
  if (outDevice == nullptr || parameters == nullptr) return D3DERR_INVALIDCALL;
  *outDevice = nullptr;
  if (const HRESULT result = CheckAdapterAndType(adapter, type); FAILED(result)) return result;
  // Device9::Create fills a Device9 pointer, whose address cannot pass as that of an interface
  // pointer. The local bridges the two, and on failure the caller's pointer stays null.
  Device9* device = nullptr;
  const HRESULT result = Device9::Create(this, focusWindow, behaviorFlags, parameters, &device);
  if (SUCCEEDED(result)) *outDevice = device;
  return result;
}

// A refresh rate of 0 matches any rate. The list includes classic sizes the display cannot switch
// to, so true here does not mean IsNativeMode is true.
bool Direct3D9::OffersMode(D3DFORMAT format, UINT width, UINT height, UINT refreshRate) const {
  for (const D3DDISPLAYMODE& mode : ListDisplayModes(format)) {
    if (mode.Width == width && mode.Height == height && (refreshRate == 0 || mode.RefreshRate == refreshRate)) {
      return true;
    }
  }
  return false;
}

}  // namespace d3d9

IDirect3D9* WINAPI Direct3DCreate9(UINT sdkVersion) {
  // A caller built against another header version gets null, as it does when Create fails.
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  return d3d9::Direct3D9::Create();
}
