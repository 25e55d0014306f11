// The device's lifecycle: creation with the game's device objects, the
// fall-back to the reference device, reset and close. The overridable
// operations always run in the same order around these steps.
#include "shell/app_shell.h"
#include "shell/rect_size.h"

HRESULT AppShell::OpenDevice() {
  AdapterRecord* adapter = settings.CurrentAdapter();
  const DeviceRecord* deviceRecord = settings.CurrentDevice();
  if (adapter == nullptr || deviceRecord == nullptr || settings.CurrentCombo() == nullptr) return E_FAIL;
  windowed = settings.windowed;
  ApplyWindowStyle();
  FillPresentParameters();
  if ((deviceRecord->caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE) != 0) {
    ReportError(ShellErrorReducedReferenceDevice, ErrorWarning);
  }
  const D3DDEVTYPE deviceType = settings.CurrentDeviceType();
  HRESULT result =
      direct3d->CreateDevice(settings.CurrentAdapterOrdinal(), deviceType, window,
                             BehaviorFlagsFor(settings.CurrentVertexProcessing()), &presentParams, &device);
  if (SUCCEEDED(result)) result = PrepareNewDevice(*adapter);
  if (SUCCEEDED(result)) return S_OK;
  return FallBackToReference(result, deviceType);
}

// What a new device needs before the game draws with it, then the game's
// device objects and volatile objects.
HRESULT AppShell::PrepareNewDevice(const AdapterRecord& adapter) {
  if (windowed) RestoreWindowBounds();
  device->GetDeviceCaps(&deviceCaps);
  BuildDeviceStatsText(deviceStatsText, settings.CurrentDeviceType(),
                       BehaviorFlagsFor(settings.CurrentVertexProcessing()), adapter.identifier.Description);
  ReadBackBufferDesc();
  ConfineCursor();
  HRESULT result = CreateDeviceObjects();
  if (FAILED(result)) {
    DestroyDeviceObjects();
    return CloseFailedDevice(result);
  }
  deviceObjectsReady = true;
  result = RestoreVolatileObjects();
  if (FAILED(result)) {
    ReleaseVolatileObjects();
    return CloseFailedDevice(result);
  }
  volatileObjectsReady = true;
  return S_OK;
}

// A device still referenced when it is closed ends the program: its fatal box
// has closed the window and released Direct3D, so nothing may be tried after it.
HRESULT AppShell::CloseFailedDevice(HRESULT failure) {
  const HRESULT closed = CloseDevice();
  return ShellClosed() ? closed : failure;
}

// A hardware device that cannot be made, or whose objects cannot, gives way
// to a windowed reference device, unless what is missing is the media or the
// failure has already ended the program.
HRESULT AppShell::FallBackToReference(HRESULT failure, D3DDEVTYPE failedType) {
  if (ShellClosed() || failure == ShellErrorMissingMedia || failure == HRESULT_FILE_NOT_FOUND ||
      failedType != D3DDEVTYPE_HAL || !PickWindowedSettings(true)) {
    return failure;
  }
  windowed = true;
  ApplyWindowStyle();
  RestoreWindowBounds();
  ReportError(failure, ErrorSwitchingToReference);
  // The reference device is not hardware, so this cannot fall back again.
  return OpenDevice();
}

void AppShell::FillPresentParameters() {
  presentParams = D3DPRESENT_PARAMETERS{};
  if (windowed) {
    presentParams.BackBufferWidth = static_cast<UINT>(RectWidth(clientBounds));
    presentParams.BackBufferHeight = static_cast<UINT>(RectHeight(clientBounds));
  } else {
    const D3DDISPLAYMODE mode = settings.CurrentDisplayMode();
    presentParams.BackBufferWidth = mode.Width;
    presentParams.BackBufferHeight = mode.Height;
    presentParams.FullScreen_RefreshRateInHz = settings.fullscreenChoice.displayMode.RefreshRate;
  }
  presentParams.BackBufferFormat = settings.CurrentBackBufferFormat();
  presentParams.BackBufferCount = 1;
  presentParams.MultiSampleType = settings.CurrentMultisampleType();
  presentParams.MultiSampleQuality = settings.CurrentMultisampleQuality();
  presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
  presentParams.hDeviceWindow = window;
  presentParams.Windowed = settings.windowed;
  presentParams.EnableAutoDepthStencil = catalog.wantsDepthBuffer;
  if (catalog.wantsDepthBuffer) {
    presentParams.AutoDepthStencilFormat = settings.CurrentDepthFormat();
    presentParams.Flags = D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL;
  }
  presentParams.PresentationInterval = settings.CurrentPresentInterval();
}

HRESULT AppShell::ResetDevice() {
  if (device == nullptr) return E_FAIL;
  if (volatileObjectsReady) {
    volatileObjectsReady = false;
    ReleaseVolatileObjects();
  }
  HRESULT result = device->Reset(&presentParams);
  if (FAILED(result)) return result;
  ReadBackBufferDesc();
  ConfineCursor();
  result = RestoreVolatileObjects();
  if (FAILED(result)) {
    ReleaseVolatileObjects();
    return result;
  }
  volatileObjectsReady = true;
  return S_OK;
}

HRESULT AppShell::CloseDevice() {
  if (device == nullptr) return S_OK;
  if (volatileObjectsReady) {
    volatileObjectsReady = false;
    ReleaseVolatileObjects();
  }
  if (deviceObjectsReady) {
    deviceObjectsReady = false;
    DestroyDeviceObjects();
  }
  // Forgotten before the report: its box closes the window, which closes the device again.
  IDirect3DDevice9* released = device;
  device = nullptr;
  if (released->Release() > 0) return ReportError(ShellErrorDeviceStillReferenced, ErrorFatal);
  return S_OK;
}

void AppShell::ReadBackBufferDesc() {
  IDirect3DSurface9* backBuffer = nullptr;
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return;
  backBuffer->GetDesc(&backBufferDesc);
  backBuffer->Release();
}

// Full screen keeps the cursor on the game; a window lets it go.
void AppShell::ConfineCursor() {
  if (windowed) {
    ClipCursor(nullptr);
    return;
  }
  RECT bounds{};
  GetWindowRect(window, &bounds);
  ClipCursor(&bounds);
}

void AppShell::RestoreWindowBounds() {
  SetWindowPos(window, HWND_NOTOPMOST, windowBounds.left, windowBounds.top, RectWidth(windowBounds),
               RectHeight(windowBounds), SWP_SHOWWINDOW);
}
