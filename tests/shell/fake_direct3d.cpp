// The test-controlled answers of the fake Direct3D object.
#include "tests/shell/fake_direct3d.h"

#include <cstdio>

namespace shell_test {

// Answers Direct3D queries from plain data and optional callbacks, so that a test can describe a
// machine without having one. Adapter, mode and caps queries read the adapters list; the format,
// multisample and depth checks ask a callback if one is set and otherwise use a default.
// CreateDevice makes nothing: it logs the request and returns the result the test chose.
D3DCAPS9 HardwareCaps() {
  D3DCAPS9 caps{};
  caps.DeviceType = D3DDEVTYPE_HAL;
  caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
  caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
  return caps;
}

FakeDeviceType HardwareDevice() { return {D3DDEVTYPE_HAL, HardwareCaps()}; }

// Apart from the type the caps stay zero, so this device reports no hardware vertex processing and
// no present intervals.
FakeDeviceType ReferenceDevice() {
  D3DCAPS9 caps{};
  caps.DeviceType = D3DDEVTYPE_REF;
  return {D3DDEVTYPE_REF, caps};
}

// Gives null for an index past the end. The pointer leads into the adapters vector, so it holds
// only until a test changes that list.
const FakeAdapter* FakeDirect3D::Find(UINT adapter) const {
  return adapter < adapters.size() ? &adapters[adapter] : nullptr;
}

// Both the mode count and the enumeration use this filter, so a mode index counts matching modes
// only. With stored formats A, B, A, format A has two modes, and its index 1 is the third entry.
// An unknown adapter has none.
std::vector<D3DDISPLAYMODE> FakeDirect3D::ModesOf(UINT adapter, D3DFORMAT format) const {
  std::vector<D3DDISPLAYMODE> modes;
  if (const FakeAdapter* found = Find(adapter); found != nullptr) {
    for (const D3DDISPLAYMODE& mode : found->modes) {
      if (mode.Format == format) modes.push_back(mode);
    }
  }
  return modes;
}

HRESULT FakeDirect3D::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* identifier) {
  const FakeAdapter* found = Find(adapter);
  if (found == nullptr) return D3DERR_INVALIDCALL;
  *identifier = D3DADAPTER_IDENTIFIER9{};
  // snprintf cuts a long description to the field and still terminates it.
  std::snprintf(identifier->Description, sizeof identifier->Description, "%s", found->description.c_str());
  return D3D_OK;
}

UINT FakeDirect3D::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
  return static_cast<UINT>(ModesOf(adapter, format).size());
}

HRESULT FakeDirect3D::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* outMode) {
  const std::vector<D3DDISPLAYMODE> modes = ModesOf(adapter, format);
  if (mode >= modes.size()) return D3DERR_INVALIDCALL;
  *outMode = modes[mode];
  return D3D_OK;
}

HRESULT FakeDirect3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  const FakeAdapter* found = Find(adapter);
  if (found == nullptr) return D3DERR_INVALIDCALL;
  *mode = found->desktop;
  return D3D_OK;
}

HRESULT FakeDirect3D::CheckDeviceType(UINT adapter, D3DDEVTYPE, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                      BOOL windowed) {
  const FakeAdapter* found = Find(adapter);
  // This rule comes before the callback, so a test cannot accept a windowed combination whose
  // adapter format differs from the desktop's. Full screen skips the format comparison.
  if (found == nullptr || (windowed && adapterFormat != found->desktop.Format)) return D3DERR_NOTAVAILABLE;
  if (acceptsCombo && !acceptsCombo(adapterFormat, backBufferFormat, windowed != FALSE)) return D3DERR_NOTAVAILABLE;
  return D3D_OK;
}

HRESULT FakeDirect3D::CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT format) {
  // An unset callback accepts everything; testing for it first matters because calling an empty
  // std::function throws.
  return !acceptsDepthFormat || acceptsDepthFormat(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D::CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT surfaceFormat, BOOL,
                                                 D3DMULTISAMPLE_TYPE samples, DWORD* qualityLevels) {
  // Without a callback only D3DMULTISAMPLE_NONE is supported, with one quality level. A callback's
  // 0 still counts as success; only a negative number refuses.
  const int qualities =
      multisampleQualities ? multisampleQualities(surfaceFormat, samples) : (samples == D3DMULTISAMPLE_NONE ? 1 : -1);
  if (qualities < 0) return D3DERR_NOTAVAILABLE;
  if (qualityLevels != nullptr) *qualityLevels = static_cast<DWORD>(qualities);
  return D3D_OK;
}

HRESULT FakeDirect3D::CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT renderTargetFormat,
                                             D3DFORMAT depthFormat) {
  return !depthMatches || depthMatches(renderTargetFormat, depthFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
  if (const FakeAdapter* found = Find(adapter); found != nullptr) {
    for (const FakeDeviceType& deviceType : found->deviceTypes) {
      // The first entry of the type wins. A missing type and an unknown adapter get the same
      // answer, and caps is left untouched.
      if (deviceType.type != type) continue;
      *caps = deviceType.caps;
      return D3D_OK;
    }
  }
  return D3DERR_NOTAVAILABLE;
}

HRESULT FakeDirect3D::CreateDevice(UINT, D3DDEVTYPE type, HWND, DWORD, D3DPRESENT_PARAMETERS* parameters,
                                   IDirect3DDevice9** device) {
  // Both logs grow together, before the result is known, so the same index in each describes one
  // request, failed ones included. The parameters are stored as a copy, so later changes by the
  // caller do not alter the log.
  createdTypes.push_back(type);
  createdWith.push_back(*parameters);
  *device = nullptr;
  return createDeviceResult(type);
}

}  // namespace shell_test
