// Which windows need painting. A window needs a paint after it shows,
// grows or is uncovered, until its WM_PAINT is validated.
#include "user_local.h"

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  if (window == nullptr) {
    for (HWND each : LiveWindows()) each->needsPaint = true;
    return TRUE;
  }
  if (!IsLiveWindow(window)) return FALSE;
  window->needsPaint = true;
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
  if (!IsLiveWindow(window)) return FALSE;
  window->needsPaint = false;
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsLiveWindow(window)) return FALSE;
  if (window->needsPaint && IsWindowVisible(window)) SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}
