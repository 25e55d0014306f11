// The live windows: which handles are valid and which SDL window is whose.
#include <algorithm>

#include "user_local.h"

namespace {

// Built on the first call, so the list is ready even if another file's static initialiser asks for
// it.
std::vector<HWND>& Windows() {
  static std::vector<HWND> windows;
  return windows;
}

}  // namespace

// The pointer is compared but not followed, so this can be asked of a handle whose window is
// already gone.
bool IsLiveWindow(HWND window) {
  if (window == nullptr) return false;
  const auto& windows = Windows();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

void AddLiveWindow(HWND window) { Windows().push_back(window); }

void RemoveLiveWindow(HWND window) {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

// Returns a copy, so a caller can loop over it while windows are added or removed; a handle in it
// may go stale meanwhile.
std::vector<HWND> LiveWindows() { return Windows(); }

HWND WindowFromSdlId(Uint32 windowId) {
  for (HWND window : Windows()) {
    if (window->sdlWindow != nullptr && SDL_GetWindowID(window->sdlWindow) == windowId) return window;
  }
  return nullptr;
}

BOOL IsWindow(HWND window) { return IsLiveWindow(window) ? TRUE : FALSE; }

HWND GetParent(HWND window) { return IsLiveWindow(window) ? window->parent : nullptr; }

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  const WindowClass* windowClass = className != nullptr ? FindWindowClass(className) : nullptr;
  // A class name that is given but unknown matches nothing, while a null one matches windows of
  // any class.
  if (className != nullptr && windowClass == nullptr) return nullptr;
  for (HWND window : Windows()) {
    if (window->parent != nullptr || window->destroying) continue;
    if (windowClass != nullptr && window->windowClass != windowClass) continue;
    if (windowName == nullptr || window->text == windowName) return window;
  }
  return nullptr;
}

SDL_Window* SdlWindowFromHwnd(HWND window) { return IsLiveWindow(window) ? window->sdlWindow : nullptr; }

HWND HwndFromSdlWindow(SDL_Window* sdlWindow) {
  for (HWND window : Windows()) {
    // Without the null test, a null argument would match the first window that has no SDL window.
    if (window->sdlWindow == sdlWindow && sdlWindow != nullptr) return window;
  }
  return nullptr;
}

void SetWindowResizeHook(HWND window, WindowResizeHook hook, void* context) {
  if (!IsLiveWindow(window)) return;
  window->resizeHook = hook;
  window->resizeContext = context;
}
