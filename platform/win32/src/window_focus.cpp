// Keyboard focus, the active window and enabled state.
#include "user_local.h"

namespace {

HWND focusWindow = nullptr;
HWND activeWindow = nullptr;

bool IsInside(HWND window, HWND ancestor) {
  for (HWND w = window; IsLiveWindow(w); w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

}  // namespace

HWND GetFocus() { return IsLiveWindow(focusWindow) ? focusWindow : nullptr; }

HWND SetFocus(HWND window) {
  HWND previous = GetFocus();
  if (window != nullptr && !IsLiveWindow(window)) return previous;
  if (window == previous) return previous;
  focusWindow = window;
  if (previous != nullptr) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window != nullptr && IsLiveWindow(window)) {
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetActiveWindow() { return IsLiveWindow(activeWindow) ? activeWindow : nullptr; }

// The window brought forward takes the keyboard too. SDL's raise alone leaves
// that to a window manager, and a bare X server has none, so the keys would
// stay with whatever had them (a dialog just closed, say).
BOOL SetForegroundWindow(HWND window) {
  if (!IsLiveWindow(window) || window->sdlWindow == nullptr) return FALSE;
  SDL_RaiseWindow(window->sdlWindow);
  SDL_SetWindowInputFocus(window->sdlWindow);
  return TRUE;
}

void ActivateWindow(HWND window, bool active) {
  if (active) {
    if (activeWindow == window) return;
    activeWindow = window;
    SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, 0);
    if (!IsInside(GetFocus(), window)) SetFocus(window);
    return;
  }
  if (activeWindow != window) return;
  activeWindow = nullptr;
  SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
  if (IsInside(GetFocus(), window)) SetFocus(nullptr);
}

BOOL EnableWindow(HWND window, BOOL enable) {
  if (!IsLiveWindow(window)) return FALSE;
  const BOOL wasDisabled = window->enabled ? FALSE : TRUE;
  const bool enabled = enable != FALSE;
  if (window->enabled != enabled) {
    window->enabled = enabled;
    if (!enabled && IsInside(GetFocus(), window)) SetFocus(nullptr);
    SendMessageA(window, WM_ENABLE, enabled ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) { return IsLiveWindow(window) && window->enabled ? TRUE : FALSE; }
