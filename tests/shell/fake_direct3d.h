// A Direct3D object whose adapters, modes, device types and format answers
// a test sets, for the device catalogue and the start settings.
#pragma once

#include <d3d9.h>

#include <functional>
#include <string>
#include <vector>

namespace shell_test {

struct FakeDeviceType {
  D3DDEVTYPE type = D3DDEVTYPE_HAL;
  D3DCAPS9 caps{};
};

struct FakeAdapter {
  std::string description = "Fake adapter";
  D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
  std::vector<D3DDISPLAYMODE> modes;  // in enumeration order, any format
  std::vector<FakeDeviceType> deviceTypes;
};

// Caps of a hardware device with pure hardware vertex processing and the
// immediate and one-refresh present intervals.
D3DCAPS9 HardwareCaps();
FakeDeviceType HardwareDevice();
FakeDeviceType ReferenceDevice();

class FakeDirect3D final : public IDirect3D9 {
 public:
  std::vector<FakeAdapter> adapters;
  // Each answer is a success unless the test says otherwise. Windowed use
  // always needs the desktop's format as the adapter format.
  std::function<bool(D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool windowed)> acceptsCombo;
  std::function<bool(D3DFORMAT depthFormat)> acceptsDepthFormat;
  std::function<bool(D3DFORMAT backBufferFormat, D3DFORMAT depthFormat)> depthMatches;
  // The quality count for a surface format and type, or -1 to refuse it.
  std::function<int(D3DFORMAT surfaceFormat, D3DMULTISAMPLE_TYPE type)> multisampleQualities;
  // The failure CreateDevice answers for each device type it is asked for;
  // this object makes no devices.
  std::function<HRESULT(D3DDEVTYPE type)> createDeviceResult = [](D3DDEVTYPE) { return D3DERR_NOTAVAILABLE; };
  std::vector<D3DDEVTYPE> createdTypes;  // every type CreateDevice was asked for, in order
  std::vector<D3DPRESENT_PARAMETERS> createdWith;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  UINT GetAdapterCount() override { return static_cast<UINT>(adapters.size()); }
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
  UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
  HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* outMode) override;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
  HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                          BOOL windowed) override;
  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                            D3DRESOURCETYPE resourceType, D3DFORMAT format) override;
  HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                     D3DMULTISAMPLE_TYPE samples, DWORD* qualityLevels) override;
  HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                 D3DFORMAT depthFormat) override;
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;

 private:
  const FakeAdapter* Find(UINT adapter) const;
  std::vector<D3DDISPLAYMODE> ModesOf(UINT adapter, D3DFORMAT format) const;
};

}  // namespace shell_test
