// The Direct3D object: one hardware adapter over the OpenGL implementation.
// No reference or software device exists here; asking for one answers
// D3DERR_NOTAVAILABLE.
#pragma once

#include <com_object.h>
#include <d3d9.h>

#include "adapter_probe.h"

namespace d3d9 {

class Direct3D9 final : public ComObject<IDirect3D9> {
 public:
  // Null when SDL's video or a compatibility-profile OpenGL context is unavailable.
  static Direct3D9* Create();

  UINT GetAdapterCount() override;
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
  UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
  HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* outMode) override;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* outMode) override;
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
                       D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** outDevice) override;

  const AdapterInfo& Adapter() const { return adapter_; }
  const D3DCAPS9& Caps() const { return caps_; }
  // True when full screen can show a back buffer of that size, rate and format.
  bool OffersMode(D3DFORMAT format, UINT width, UINT height, UINT refreshRate) const;

 protected:
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirect3D9; }

 private:
  Direct3D9() = default;
  ~Direct3D9() override;

  // D3D_OK for the one adapter's hardware device, else the error to answer.
  static HRESULT CheckAdapterAndType(UINT adapter, D3DDEVTYPE type);
  HRESULT CheckTextureFormat(DWORD usage, D3DFORMAT format) const;

  AdapterInfo adapter_;
  D3DCAPS9 caps_{};
};

}  // namespace d3d9
