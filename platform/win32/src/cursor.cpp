// The pointer: the class cursor or none, its position and its confinement.
#include "user_local.h"

namespace {

// Passes pointer requests to SDL while remembering the last cursor set and the clip rectangle in
// screen coordinates. SDL confines the pointer per window, so ClipCursor stores the rectangle and
// ReapplyCursorClip translates it for each live window. The result depends on where a window
// stands at that moment, so a moved window needs ReapplyCursorClip again.
HCURSOR currentCursor = nullptr;
bool clipActive = false;
RECT clipRect{};

HICON__& ArrowCursor() {
  static HICON__ arrow;
  return arrow;
}

void ShowSdlCursor(HCURSOR cursor) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // SDL can create the arrow only once video runs, so creation waits for the first showing and the
  // result is kept.
  if (cursor->cursor == nullptr && cursor == &ArrowCursor()) {
    cursor->cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  }
  if (cursor->cursor != nullptr) SDL_SetCursor(cursor->cursor);
  SDL_ShowCursor(SDL_ENABLE);
}

// Confines the pointer inside each top-level window to the part of the
// clip rectangle that lies over it.
void ApplyClipTo(HWND window) {
  if (window->sdlWindow == nullptr) return;
  if (!clipActive) {
    SDL_SetWindowMouseRect(window->sdlWindow, nullptr);
    return;
  }
  const POINT origin = ClientOrigin(window);
  const SIZE size = ClientSize(window);
  // Intersects clip and client area: a clip from x 100 to 500 over a 300 wide client at 300 gives
  // 300 to 500, passed to SDL as x 0, width 200.
  const LONG left = clipRect.left > origin.x ? clipRect.left : origin.x;
  const LONG top = clipRect.top > origin.y ? clipRect.top : origin.y;
  const LONG right = clipRect.right < origin.x + size.cx ? clipRect.right : origin.x + size.cx;
  const LONG bottom = clipRect.bottom < origin.y + size.cy ? clipRect.bottom : origin.y + size.cy;
  // Without any overlap there is no area to confine to, so this window's limit is lifted.
  if (right <= left || bottom <= top) {
    SDL_SetWindowMouseRect(window->sdlWindow, nullptr);
    return;
  }
  const SDL_Rect area{left - origin.x, top - origin.y, right - left, bottom - top};
  SDL_SetWindowMouseRect(window->sdlWindow, &area);
}

}  // namespace

HCURSOR ClassCursor(HWND window) {
  // A window whose class names no cursor takes that of its nearest ancestor with one.
  for (HWND w = window; w != nullptr; w = w->parent) {
    if (w->windowClass->description.hCursor != nullptr) return w->windowClass->description.hCursor;
  }
  return &ArrowCursor();
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR cursorName) {
  // Only the arrow is ever asked for; other system cursors are not offered.
  return cursorName == IDC_ARROW ? &ArrowCursor() : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = currentCursor;
  currentCursor = cursor;
  // Null is applied again even when unchanged, because ShowCursor can have made the pointer
  // visible without touching currentCursor.
  if (cursor != previous || cursor == nullptr) ShowSdlCursor(cursor);
  return previous;
}

int ShowCursor(BOOL show) {
  // The result is a fixed 0 or -1, not a running count: one show undoes any number of hides.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return show ? 0 : -1;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  return show ? 0 : -1;
}

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = {0, 0};
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return TRUE;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  *point = {x, y};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return FALSE;
  return SDL_WarpMouseGlobal(x, y) == 0 ? TRUE : FALSE;
}

BOOL ClipCursor(const RECT* rect) {
  clipActive = rect != nullptr;
  if (rect != nullptr) clipRect = *rect;
  ReapplyCursorClip();
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (rect == nullptr) return FALSE;
  if (clipActive) {
    *rect = clipRect;
    return TRUE;
  }
  // With no clip set, the bounds of display 0 are reported, or an empty rectangle before video
  // starts.
  SDL_Rect screen{0, 0, 0, 0};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_GetDisplayBounds(0, &screen);
  *rect = {screen.x, screen.y, screen.x + screen.w, screen.y + screen.h};
  return TRUE;
}

void ReapplyCursorClip() {
  for (HWND window : LiveWindows()) ApplyClipTo(window);
}
