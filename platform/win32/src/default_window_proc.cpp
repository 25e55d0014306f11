// What a window does with the messages its procedure leaves to the system.
#include "user_local.h"

namespace {

LRESULT DefaultSystemCommand(HWND window, WPARAM command) {
  // The system keeps its own bits in the low four.
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessageA(window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(window, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
    default: break;
  }
  return 0;
}

LRESULT DefaultSetCursor(HWND window, LPARAM lParam) {
  if (LOWORD(lParam) != HTCLIENT) return FALSE;
  // A parent may decide for its children, as on the platform.
  if (window->parent != nullptr && SendMessageA(window->parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), lParam)) {
    return TRUE;
  }
  SetCursor(ClassCursor(window));
  return TRUE;
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(window)) return 0;
  switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND: return DefaultSystemCommand(window, wParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (LPARAM{1} << 29)) != 0) SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_SETCURSOR: return DefaultSetCursor(window, lParam);
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return DefaultTextMessage(window, message, wParam, lParam);
    case WM_NCCREATE: return TRUE;
    default: return 0;
  }
}
