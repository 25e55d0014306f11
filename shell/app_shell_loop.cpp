// The message loop and the frame it steps whenever the queue is empty.
#include "shell/app_shell.h"
#include "shell/app_shell_resources.h"
#include "shell/frame_clock.h"

namespace {

constexpr DWORD kLostDeviceNapMilliseconds = 100;

}  // namespace

int AppShell::RunMessageLoop() {
  HACCEL accelerators = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(ShellAcceleratorResource));
  MSG message{};
  // Makes sure the thread's queue exists before the first wait.
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  message.message = WM_NULL;
  while (message.message != WM_QUIT) {
    bool taken = false;
    if (active) {
      taken = PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
    } else {
      const BOOL got = GetMessage(&message, nullptr, 0, 0);
      // A queue that can never deliver again would leave the loop waiting forever.
      if (got == -1) break;
      taken = true;
    }
    if (taken) {
      if (message.message == WM_QUIT) break;
      if (accelerators == nullptr || window == nullptr || TranslateAccelerator(window, accelerators, &message) == 0) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
      continue;
    }
    if (deviceLost) Sleep(kLostDeviceNapMilliseconds);
    if (active && FAILED(StepFrame())) SendClose();
    if (quitRequested) SendClose();
  }
  if (accelerators != nullptr) DestroyAcceleratorTable(accelerators);
  return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

HRESULT AppShell::StepFrame() {
  if (device == nullptr) return S_OK;
  if (deviceLost) {
    const HRESULT level = device->TestCooperativeLevel();
    // Not resettable yet: nothing is drawn this turn.
    if (level == D3DERR_DEVICELOST) return S_OK;
    // The lost flag stays set, so the next idle turn asks again and clears it.
    if (level == D3DERR_DEVICENOTRESET) return ResetLostDevice();
    if (FAILED(level)) return level;
    deviceLost = false;
  }
  const double elapsed = FrameClock(ClockDelta);
  if (elapsed == 0.0) return S_OK;
  frameSeconds = static_cast<float>(elapsed);
  HRESULT result = AdvanceFrame();
  if (FAILED(result)) return result;
  // A fatal report during the update closed the window and left no device to draw with.
  if (device == nullptr) return S_OK;
  bool present = true;
  result = DrawFrame(&present);
  if (FAILED(result)) return result;
  RefreshStatsText();
  if (present && device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) deviceLost = true;
  return S_OK;
}

HRESULT AppShell::ResetLostDevice() {
  // The desktop may have changed format while the device was lost.
  if (windowed) {
    direct3d->GetAdapterDisplayMode(settings.CurrentAdapterOrdinal(), &settings.windowedChoice.displayMode);
    presentParams.BackBufferFormat = settings.windowedChoice.displayMode.Format;
  }
  return ResetDevice();
}
