// Changing the device while the game runs: between window and full screen,
// after the display-settings dialog, and after the window's client area
// changed size.
#include "shell/app_shell.h"
#include "shell/rect_size.h"
#include "shell/settings_dialog_entry.h"

HRESULT AppShell::ToggleWindowed() {
  // Without a choice for the other half there is nothing to switch to.
  const VideoChoice& target = windowed ? settings.fullscreenChoice : settings.windowedChoice;
  if (target.combo == nullptr) return S_OK;
  const UINT oldOrdinal = settings.CurrentAdapterOrdinal();
  const D3DDEVTYPE oldType = settings.CurrentDeviceType();
  SetPaused(true);
  ignoreResize = true;
  windowed = !windowed;
  settings.windowed = windowed;
  const bool toFullscreen = !windowed;
  ApplyWindowStyle();
  HRESULT result;
  // The same adapter and device type only need a reset: the device objects survive.
  if (settings.CurrentAdapterOrdinal() == oldOrdinal && settings.CurrentDeviceType() == oldType) {
    FillPresentParameters();
    result = ResetDevice();
  } else {
    result = ReopenDevice();
  }
  ignoreResize = false;
  if (ShellClosed()) return result;
  // A failure keeps the pause: its fatal report closes the window.
  if (FAILED(result)) return ReportDeviceChangeFailure(result, toFullscreen);
  if (windowed) RestoreWindowBounds();
  SetPaused(false);
  return S_OK;
}

HRESULT AppShell::ChooseDeviceByDialog() {
  // The dialog is shown over the window, never over a full-screen display.
  if (!windowed && FAILED(ToggleWindowed())) {
    // The switch has shown its fatal box; this one stays unseen.
    ReportError(ShellErrorDeviceReset, ErrorFatal);
    return E_FAIL;
  }
  VideoSettings chosen = settings;
  if (RunDisplaySettingsDialog(window, &catalog, &chosen) != IDOK) return S_OK;
  settings = chosen;
  windowed = settings.windowed;
  const bool toFullscreen = !windowed;
  const HRESULT result = ReopenDevice();
  if (ShellClosed()) return result;
  if (FAILED(result)) return ReportDeviceChangeFailure(result, toFullscreen);
  return S_OK;
}

HRESULT AppShell::CheckClientResize() {
  const RECT oldClient = clientBounds;
  // In full screen the window covers the display: its rectangles are not the
  // windowed ones that a return to the window restores.
  if (ignoreResize || !windowed) return S_OK;
  GetWindowRect(window, &windowBounds);
  GetClientRect(window, &clientBounds);
  // A move keeps the size: nothing to reset.
  if (RectWidth(clientBounds) == RectWidth(oldClient) && RectHeight(clientBounds) == RectHeight(oldClient)) return S_OK;
  SetPaused(true);
  presentParams.BackBufferWidth = static_cast<UINT>(RectWidth(clientBounds));
  presentParams.BackBufferHeight = static_cast<UINT>(RectHeight(clientBounds));
  HRESULT result = S_OK;
  if (device != nullptr) {
    result = ResetDevice();
    if (FAILED(result)) {
      if (result != D3DERR_OUTOFVIDEOMEMORY) result = ShellErrorDeviceReset;
      ReportError(result, ErrorFatal);
    }
  }
  SetPaused(false);
  return result;
}

// The device closed and opened again on the current settings; a close whose
// fatal box has ended the program stops with its code.
HRESULT AppShell::ReopenDevice() {
  const HRESULT closed = CloseDevice();
  return ShellClosed() ? closed : OpenDevice();
}

// Brings a window whose switch to full screen failed back to its windowed
// frame, then reports the failure as fatal.
HRESULT AppShell::ReportDeviceChangeFailure(HRESULT failure, bool targetWasFullscreen) {
  if (failure != D3DERR_OUTOFVIDEOMEMORY) failure = ShellErrorDeviceReset;
  if (targetWasFullscreen) ReturnToWindow();
  return ReportError(failure, ErrorFatal);
}

void AppShell::ReturnToWindow() {
  windowed = true;
  settings.windowed = true;
  ApplyWindowStyle();
  RestoreWindowBounds();
}
