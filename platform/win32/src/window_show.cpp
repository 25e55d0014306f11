// Showing, hiding, minimising, maximising and restoring windows. Each state
// change reaches the window as WM_SIZE, sent once the new size is in force.
#include "user_local.h"

namespace {

void SetVisible(HWND window, bool visible) {
  if (window->visible == visible) return;
  // Set before WM_SHOWWINDOW goes out, so a handler that asks about visibility sees the new state.
  window->visible = visible;
  if (window->sdlWindow != nullptr) {
    if (visible) {
      SDL_ShowWindow(window->sdlWindow);
    } else {
      SDL_HideWindow(window->sdlWindow);
    }
  }
  SendMessageA(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  // Marked after the message, so a ValidateRect made inside the WM_SHOWWINDOW handler does not
  // cancel this paint.
  if (visible) window->needsPaint = true;
}

void EnterSizeState(HWND window, SizeState state) {
  // SDL is asked even when the recorded state already matches; the paint mark and WM_SIZE below
  // follow a real change.
  if (window->sdlWindow != nullptr) {
    if (state == SizeState::Minimized) SDL_MinimizeWindow(window->sdlWindow);
    if (state == SizeState::Maximized) SDL_MaximizeWindow(window->sdlWindow);
    if (state == SizeState::Restored) SDL_RestoreWindow(window->sdlWindow);
  }
  if (window->sizeState == state) return;
  // Once this is stored, a NoteSdlSizeState call reporting the same state returns early, so one
  // change does not send WM_SIZE twice.
  window->sizeState = state;
  if (state != SizeState::Minimized) window->needsPaint = true;
  SendSizeMessage(window);
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
  if (!IsLiveWindow(window)) return FALSE;
  // The result is the visibility before the call, not success: showing a hidden window returns
  // FALSE.
  const BOOL wasVisible = window->visible ? TRUE : FALSE;
  switch (command) {
    case SW_HIDE:
      SetVisible(window, false);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      SetVisible(window, true);
      EnterSizeState(window, SizeState::Minimized);
      break;
    case SW_SHOWMAXIMIZED:
      SetVisible(window, true);
      EnterSizeState(window, SizeState::Maximized);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      SetVisible(window, true);
      EnterSizeState(window, SizeState::Restored);
      break;
    default:  // the plain show commands keep the size state
      SetVisible(window, true);
      break;
  }
  return wasVisible;
}

// Records a size state SDL is already in: like EnterSizeState, but without making a request to
// SDL.
void NoteSdlSizeState(HWND window, SizeState state) {
  if (window->sizeState == state) return;
  window->sizeState = state;
  if (state != SizeState::Minimized) window->needsPaint = true;
  SendSizeMessage(window);
}

BOOL IsIconic(HWND window) {
  return IsLiveWindow(window) && window->sizeState == SizeState::Minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
  return IsLiveWindow(window) && window->sizeState == SizeState::Maximized ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  // The window and its whole chain of parents must be visible, so a shown child of a hidden parent
  // gives FALSE. A dead handle ends the loop and gives FALSE too.
  for (HWND w = window; IsLiveWindow(w); w = w->parent) {
    if (!w->visible) return FALSE;
    if (w->parent == nullptr) return TRUE;
  }
  return FALSE;
}
