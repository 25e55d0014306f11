// Creating and destroying windows: SDL windows for top-level windows,
// records inside their parent for child windows. Dialogs are top-level
// records in screen coordinates that the dialog code shows itself.
#include "user_local.h"

namespace {

// Builds a window record from a class and a style, gives it an SDL window if it is top-level and
// not the toolkit's, and takes it apart again. Creation registers the record before sending it any
// message, then sends WM_GETMINMAXINFO, WM_CREATE and WM_SIZE before showing it. Destruction hides
// the window, tells it, destroys its children, and only then unregisters and frees the record.
// Each SDL window holds one AcquireSdlVideo, which must be matched by one ReleaseSdlVideo.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

Uint32 SdlFlagsFor(DWORD style) {
  // Always OpenGL, so that the Direct3D stand-in can make its context on it;
  // always hidden at first, so WM_CREATE runs before anything shows.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  // WS_CAPTION contains the WS_BORDER bit, so a style with just a thin border keeps its
  // decorations too.
  if ((style & (WS_CAPTION | WS_THICKFRAME)) == 0) flags |= SDL_WINDOW_BORDERLESS;
  if ((style & WS_THICKFRAME) != 0) flags |= SDL_WINDOW_RESIZABLE;
  return flags;
}

// Takes the outer rectangle Win32 callers give and turns it into the client rectangle SDL works
// with. On failure the record has no SDL window and the video reference is given back.
bool OpenSdlWindow(HWND window, int x, int y, int width, int height) {
  if (!AcquireSdlVideo()) return false;
  const RECT insets = FrameInsets(window->style);
  // CW_USEDEFAULT in x decides for y as well, and in width for height.
  const bool defaultPlace = x == CW_USEDEFAULT;
  const bool defaultSize = width == CW_USEDEFAULT;
  // With a thick frame and caption, 640x480 outside leaves 632x452 inside: 4 off each side, 24 off
  // the top and 4 off the bottom. The default size is already a client size.
  const int clientWidth = defaultSize ? kDefaultWidth : width - insets.left - insets.right;
  const int clientHeight = defaultSize ? kDefaultHeight : height - insets.top - insets.bottom;
  const int clientX = defaultPlace ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x + insets.left;
  const int clientY = defaultPlace ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y + insets.top;
  window->sdlWindow = SDL_CreateWindow(window->text.c_str(), clientX, clientY, clientWidth > 0 ? clientWidth : 1,
                                       clientHeight > 0 ? clientHeight : 1, SdlFlagsFor(window->style));
  if (window->sdlWindow == nullptr) {
    SDL_Log("window could not be created: %s", SDL_GetError());
    ReleaseSdlVideo();
    return false;
  }
  // Reads back what SDL really granted, so that RefreshTopLevelGeometry later reports only changes
  // from this state.
  SDL_GetWindowPosition(window->sdlWindow, &window->knownOrigin.x, &window->knownOrigin.y);
  SDL_GetWindowSize(window->sdlWindow, &window->knownSize.cx, &window->knownSize.cy);
  return true;
}

void ApplyClassIcon(HWND window) {
  HICON icon = window->windowClass->description.hIcon;
  if (icon != nullptr && window->sdlWindow != nullptr) {
    if (icon->image != nullptr) SDL_SetWindowIcon(window->sdlWindow, icon->image);
  }
}

// Lets the window procedure set its smallest outer size. If it leaves the preset 1x1 alone, the
// client minimum comes out as 1x1 as well.
void ApplyMinimumTrackingSize(HWND window) {
  MINMAXINFO limits{};
  limits.ptMinTrackSize = {1, 1};
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  if (window->sdlWindow == nullptr) return;
  const RECT insets = FrameInsets(window->style);
  const int width = limits.ptMinTrackSize.x - insets.left - insets.right;
  const int height = limits.ptMinTrackSize.y - insets.top - insets.bottom;
  SDL_SetWindowMinimumSize(window->sdlWindow, width > 1 ? width : 1, height > 1 ? height : 1);
}

// LiveWindows returns a copy of the list, which matters because DestroyWindow removes entries
// during the loop. Grandchildren go through the recursion in DestroyWindow.
void DestroyChildrenOf(HWND parent) {
  for (HWND window : LiveWindows()) {
    if (window->parent == parent && IsLiveWindow(window)) DestroyWindow(window);
  }
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID createParam) {
  const WindowClass* windowClass = FindWindowClass(className);
  const bool child = (style & WS_CHILD) != 0;
  if (windowClass == nullptr || (child && !IsLiveWindow(parent))) return nullptr;

  auto* window = new HWND__;
  window->windowClass = windowClass;
  window->procedure = windowClass->description.lpfnWndProc;
  window->parent = parent;
  window->instance = instance;
  // State bits live in their own fields; keeping them here too would give two answers that could
  // disagree.
  window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_DISABLED);
  window->exStyle = exStyle;
  // For child windows the menu argument carries the control's id.
  window->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
  window->text = windowName != nullptr ? windowName : "";
  window->enabled = (style & WS_DISABLED) == 0;
  window->extraBytes.resize(windowClass->description.cbWndExtra > 0 ? windowClass->description.cbWndExtra : 0);
  if (child || windowClass->toolkitTopLevel) {
    window->childBounds = {x, y, x + width, y + height};
  } else if (!OpenSdlWindow(window, x, y, width, height)) {
    // The record is not registered yet and has received no message, so a plain delete is enough.
    delete window;
    return nullptr;
  }
  // Must precede the messages below: handlers may call functions that check IsLiveWindow, and
  // DestroyWindow refuses an unregistered window.
  AddLiveWindow(window);
  ApplyClassIcon(window);
  ApplyMinimumTrackingSize(window);

  CREATESTRUCTA creation{createParam, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                         windowName, className, exStyle};
  // A procedure cancels the creation by answering -1.
  if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  SendSizeMessage(window);
  if ((style & WS_VISIBLE) != 0) ShowWindow(window, SW_SHOW);
  return window;
}

// Returns FALSE for a dead window or one already being destroyed, so a handler that calls this
// again on the same window does no harm.
BOOL DestroyWindow(HWND window) {
  if (!IsLiveWindow(window) || window->destroying) return FALSE;
  window->destroying = true;
  if (window->visible) ShowWindow(window, SW_HIDE);
  SendMessageA(window, WM_DESTROY, 0, 0);
  // Children go between the two messages: the parent gets WM_DESTROY while they still exist and
  // WM_NCDESTROY once they are gone.
  DestroyChildrenOf(window);
  SendMessageA(window, WM_NCDESTROY, 0, 0);
  // From here IsLiveWindow rejects the handle, and queued messages for it are dropped before the
  // memory is freed.
  RemoveLiveWindow(window);
  DiscardMessagesFor(window);
  if (window->sdlWindow != nullptr) {
    SDL_DestroyWindow(window->sdlWindow);
    ReleaseSdlVideo();
  }
  delete window;
  return TRUE;
}
