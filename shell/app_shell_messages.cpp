// The main window's messages: pause around menus and moves, sizes, the
// window commands, painting while paused, and the closing sequence.
#include "shell/app_shell.h"
#include "shell/app_shell_resources.h"

namespace {

constexpr LONG kMinimumTrackSize = 100;

// The system commands a full-screen window refuses. Only these exact values:
// a caption drag sends SC_MOVE with low bits set and is let through.
bool RefusedInFullscreen(WPARAM command) {
  return command == SC_MOVE || command == SC_SIZE || command == SC_MAXIMIZE || command == SC_KEYMENU ||
         command == SC_MONITORPOWER;
}

bool IsShellCommand(WORD command) { return command == CommandToggleWindowed || command == CommandQuit; }

}  // namespace

LRESULT AppShell::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (active && device != nullptr) {
        POINT cursor{};
        GetCursorPos(&cursor);
        if (!windowed) ScreenToClient(window, &cursor);
        device->SetCursorPosition(cursor.x, cursor.y, 0);
      }
      break;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      SetPaused(true);
      break;
    case WM_EXITMENULOOP:
      SetPaused(false);
      break;
    case WM_EXITSIZEMOVE:
      SetPaused(false);
      CheckClientResize();
      break;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return TRUE;
      break;
    case WM_SYSCOMMAND:
      if (!windowed && RefusedInFullscreen(wParam)) return 1;
      break;
    case WM_GETMINMAXINFO:
      if (lParam != 0) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {kMinimumTrackSize, kMinimumTrackSize};
      break;
    case WM_NCHITTEST:
      if (!windowed) return HTCLIENT;
      break;
    case WM_COMMAND:
      if (IsShellCommand(LOWORD(wParam))) return HandleCommand(LOWORD(wParam));
      break;
    case WM_SIZE:
      HandleSize(wParam);
      break;
    case WM_PAINT:
      PaintWhilePaused();
      break;
    case WM_CLOSE:
      CloseWindowAndDevice();
      return 0;
    case WM_SETCURSOR:
      if (active && !windowed) {
        // No system cursor over the running full-screen game.
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT AppShell::HandleCommand(WORD command) {
  if (command == CommandQuit) {
    SendClose();
    return 0;
  }
  SetPaused(true);
  if (FAILED(ToggleWindowed())) ReportError(ShellErrorDeviceReset, ErrorFatal);
  SetPaused(false);
  return 0;
}

void AppShell::HandleSize(WPARAM sizeType) {
  if (windowed && window != nullptr) windowedStyle = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
  switch (sizeType) {
    case SIZE_MINIMIZED:
      if (!windowed) ClipCursor(nullptr);
      SetPaused(true);
      minimized = true;
      maximized = false;
      break;
    case SIZE_MAXIMIZED:
      if (minimized) SetPaused(false);
      minimized = false;
      maximized = true;
      CheckClientResize();
      break;
    case SIZE_RESTORED:
      // A restore from neither state (a plain size change) waits for WM_EXITSIZEMOVE.
      if (maximized) {
        maximized = false;
        CheckClientResize();
      } else if (minimized) {
        SetPaused(false);
        minimized = false;
        CheckClientResize();
      }
      break;
    default:
      break;
  }
}

// While paused nothing steps, so a paint shows the game's last state.
void AppShell::PaintWhilePaused() {
  if (device == nullptr || active || !deviceObjectsReady || !volatileObjectsReady) return;
  bool present = true;
  DrawFrame(&present);
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

void AppShell::CloseWindowAndDevice() {
  CloseDevice();
  // A device still referenced was reported as fatal, and that box's close
  // has already run this whole sequence.
  if (window == nullptr) return;
  if (direct3d != nullptr) {
    direct3d->Release();
    direct3d = nullptr;
  }
  ShutdownOnce();
  DestroyWindow(window);
  PostQuitMessage(0);
  window = nullptr;
}
