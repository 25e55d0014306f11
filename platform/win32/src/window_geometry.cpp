// Where windows are and how big: frame sizes, client and window rectangles,
// moving and sizing, and keeping up with sizes SDL reports.
#include "user_local.h"

namespace {

// Our frame is nominal: the window manager draws its own, of a size SDL
// cannot always tell us, so every rectangle uses these and stays consistent
// with AdjustWindowRect.
constexpr LONG kThickFrame = 4;
constexpr LONG kDialogFrame = 3;
constexpr LONG kThinBorder = 1;
// Added to the top inset only.
constexpr LONG kCaptionHeight = 20;

// Sends the client area's origin, not the frame's: relative to the parent for a child, on the
// screen for an SDL window. The latter comes from knownOrigin, so callers must update that first.
void SendMoveMessage(HWND window) {
  POINT origin{0, 0};
  if (window->sdlWindow == nullptr) {
    const RECT insets = FrameInsets(window->style);
    origin = {window->childBounds.left + insets.left, window->childBounds.top + insets.top};
  } else {
    origin = window->knownOrigin;
  }
  SendMessageA(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

bool IsSdlFullscreen(HWND window) {
  // SDL's desktop full-screen flag includes this bit, so both kinds of full screen match.
  return (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

POINT DisplayOrigin(SDL_Window* window) {
  SDL_Rect display{};
  SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display);
  return {display.x, display.y};
}

// A device's full-screen window shows the program its mode at the display's
// origin, as a switched display would, whatever the real display does.
SIZE TopLevelSize(HWND window) {
  if (InDeviceFullscreen(window)) return window->fullscreenMode;
  SIZE size{};
  SDL_GetWindowSize(window->sdlWindow, &size.cx, &size.cy);
  return size;
}

POINT TopLevelOrigin(HWND window) {
  if (InDeviceFullscreen(window)) return DisplayOrigin(window->sdlWindow);
  POINT origin{};
  SDL_GetWindowPosition(window->sdlWindow, &origin.x, &origin.y);
  return origin;
}

// Stores the new rectangle before sending anything, so handlers that ask for the geometry already
// see it. WM_MOVE and WM_SIZE go out only for real changes.
BOOL PlaceChildWindow(HWND window, int x, int y, int width, int height, UINT flags) {
  const RECT old = window->childBounds;
  RECT& bounds = window->childBounds;
  // A move keeps the old size, and the block below then replaces it unless SWP_NOSIZE is set.
  if ((flags & SWP_NOMOVE) == 0) bounds = {x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
  if ((flags & SWP_NOSIZE) == 0) {
    bounds.right = bounds.left + width;
    bounds.bottom = bounds.top + height;
  }
  if (bounds.left != old.left || bounds.top != old.top) SendMoveMessage(window);
  if (bounds.right - bounds.left != old.right - old.left || bounds.bottom - bounds.top != old.bottom - old.top) {
    SendSizeMessage(window);
  }
  window->needsPaint = true;
  return TRUE;
}

// The arguments describe the outer rectangle, while SDL places and sizes the client area, so the
// insets come off first.
void PlaceTopLevelWindow(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  const RECT insets = FrameInsets(window->style);
  if ((flags & SWP_NOMOVE) == 0) SDL_SetWindowPosition(window->sdlWindow, x + insets.left, y + insets.top);
  if ((flags & SWP_NOSIZE) == 0) {
    const int clientWidth = width - insets.left - insets.right;
    const int clientHeight = height - insets.top - insets.bottom;
    SDL_SetWindowSize(window->sdlWindow, clientWidth > 1 ? clientWidth : 1, clientHeight > 1 ? clientHeight : 1);
  }
  // Other insertAfter values leave the stacking order as it is.
  if ((flags & SWP_NOZORDER) == 0 && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    SDL_SetWindowAlwaysOnTop(window->sdlWindow, insertAfter == HWND_TOPMOST ? SDL_TRUE : SDL_FALSE);
  }
  // Sends the messages for whatever SDL reports as changed. The program asked for this move, so it
  // is not bracketed as a user's drag.
  RefreshTopLevelGeometry(window, false);
}

}  // namespace

// Only the widest border counts. WS_CAPTION alone gives 3 on each side and 23 on top, since it
// contains WS_DLGFRAME; with WS_THICKFRAME it gives 4 and 24.
RECT FrameInsets(DWORD style) {
  LONG border = 0;
  if ((style & WS_THICKFRAME) != 0) {
    border = kThickFrame;
  } else if ((style & WS_DLGFRAME) != 0) {
    border = kDialogFrame;
  } else if ((style & WS_BORDER) != 0) {
    border = kThinBorder;
  }
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and either one alone means no caption.
  const LONG caption = (style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0;
  return {border, border + caption, border, border};
}

bool InDeviceFullscreen(HWND window) { return window->sdlWindow != nullptr && window->fullscreenMode.cx > 0; }

// A minimised window reports 0x0, whatever size SDL or childBounds still hold.
SIZE ClientSize(HWND window) {
  if (window->sizeState == SizeState::Minimized) return {0, 0};
  if (window->sdlWindow != nullptr) return TopLevelSize(window);
  const RECT insets = FrameInsets(window->style);
  const RECT& bounds = window->childBounds;
  const LONG width = bounds.right - bounds.left - insets.left - insets.right;
  const LONG height = bounds.bottom - bounds.top - insets.top - insets.bottom;
  return {width > 0 ? width : 0, height > 0 ? height : 0};
}

// Climbs the parents until it meets an SDL window or runs out. With the parent's client area at
// (100, 100), a child at (10, 20) with a thin border has its client origin at (111, 121).
POINT ClientOrigin(HWND window) {
  if (window->sdlWindow != nullptr) return TopLevelOrigin(window);
  POINT origin = window->parent != nullptr ? ClientOrigin(window->parent) : POINT{0, 0};
  const RECT insets = FrameInsets(window->style);
  return {origin.x + window->childBounds.left + insets.left, origin.y + window->childBounds.top + insets.top};
}

void SendSizeMessage(HWND window) {
  const SIZE size = ClientSize(window);
  WPARAM type = SIZE_RESTORED;
  if (window->sizeState == SizeState::Minimized) type = SIZE_MINIMIZED;
  if (window->sizeState == SizeState::Maximized) type = SIZE_MAXIMIZED;
  // Recorded before the hook and the message, so that a RefreshTopLevelGeometry made from either
  // does not report the same size again. A minimised window keeps its earlier size here.
  if (window->sdlWindow != nullptr && window->sizeState != SizeState::Minimized) window->knownSize = size;
  // The hook runs before the window procedure hears of the size.
  if (window->resizeHook != nullptr) window->resizeHook(window, size.cx, size.cy, window->resizeContext);
  SendMessageA(window, WM_SIZE, type, MAKELPARAM(size.cx, size.cy));
}

// Compares SDL's geometry, or the device's mode in full screen, with the values last recorded, and
// sends messages only for the differences. Needs a window with an SDL window.
bool RefreshTopLevelGeometry(HWND window, bool mayBeUserMove) {
  const POINT origin = TopLevelOrigin(window);
  const SIZE size = TopLevelSize(window);
  const bool moved = origin.x != window->knownOrigin.x || origin.y != window->knownOrigin.y;
  const bool resized = size.cx != window->knownSize.cx || size.cy != window->knownSize.cy;
  if (!moved && !resized) return false;
  // Must come before the bracket test and WM_SIZE, which both depend on sizeState.
  if (resized && (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_MAXIMIZED) != 0) {
    window->sizeState = SizeState::Maximized;
  }
  // A change nobody asked for in the restored state is the player dragging
  // the window: bracket it as a move/size loop.
  const bool bracket = mayBeUserMove && window->sizeState == SizeState::Restored && !IsSdlFullscreen(window);
  if (bracket) SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
  // Stored before WM_MOVE, which reads it, and so that a nested refresh finds no move left to
  // report.
  window->knownOrigin = origin;
  if (moved) SendMoveMessage(window);
  if (resized && window->sizeState != SizeState::Minimized) {
    SendSizeMessage(window);
    window->needsPaint = true;
  }
  // A handler may have destroyed the window in the meantime.
  if (bracket && IsLiveWindow(window)) SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
  return true;
}

// The inverse of the inset subtraction at creation: {0, 0, 800, 600} with caption and thick frame
// becomes {-4, -24, 804, 604}, which shrinks back to an 800x600 client area.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD) {
  if (rect == nullptr) return FALSE;
  const RECT insets = FrameInsets(style);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL hasMenu) { return AdjustWindowRectEx(rect, style, hasMenu, 0); }

BOOL GetClientRect(HWND window, LPRECT rect) {
  if (!IsLiveWindow(window) || rect == nullptr) return FALSE;
  const SIZE size = ClientSize(window);
  *rect = {0, 0, size.cx, size.cy};
  return TRUE;
}

// Rebuilds the outer rectangle from the client area and the nominal insets, so it agrees with
// AdjustWindowRect even when the real frame differs.
BOOL GetWindowRect(HWND window, LPRECT rect) {
  if (!IsLiveWindow(window) || rect == nullptr) return FALSE;
  const POINT origin = ClientOrigin(window);
  const SIZE size = ClientSize(window);
  const RECT insets = FrameInsets(window->style);
  *rect = {origin.x - insets.left, origin.y - insets.top, origin.x + size.cx + insets.right,
           origin.y + size.cy + insets.bottom};
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!IsLiveWindow(window)) return FALSE;
  if (window->sdlWindow == nullptr) {
    PlaceChildWindow(window, x, y, width, height, flags);
  } else {
    PlaceTopLevelWindow(window, insertAfter, x, y, width, height, flags);
  }
  // Showing comes after placing, so the window appears at its new position.
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  // SWP_NOZORDER makes the null insertAfter irrelevant.
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  if (!IsLiveWindow(window) || point == nullptr) return FALSE;
  const POINT origin = ClientOrigin(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// Undoes ClientToScreen as long as the window has not moved in between.
BOOL ScreenToClient(HWND window, LPPOINT point) {
  if (!IsLiveWindow(window) || point == nullptr) return FALSE;
  const POINT origin = ClientOrigin(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}
