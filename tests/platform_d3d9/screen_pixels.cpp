// Screen read-back through Xlib, kept apart from code whose names its macros would break.
#include "tests/platform_d3d9/screen_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sdl_window_bridge.h>

namespace d3d9_test {

namespace {

// Reads windows and pixels back from the X server. The two X readers first turn the HWND into
// SDL's own display connection and X window, and return an empty result when that fails.
// AsksForFrame needs SDL's window flags alone.
bool X11Handles(HWND window, Display** display, Window* x11Window) {
  SDL_SysWMinfo info;
  // SDL refuses the query unless the caller's version is filled in.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(SdlWindowFromHwnd(window), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  *display = info.info.x11.display;
  *x11Window = info.info.x11.window;
  // Waits until the server has handled the requests already queued; False keeps pending events in
  // the queue.
  XSync(*display, False);
  return true;
}

}  // namespace

Screen ReadScreen(HWND window) {
  Display* display = nullptr;
  Window own = 0;
  Screen screen;
  if (!X11Handles(window, &display, &own)) return screen;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  XImage* image =
      XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return screen;
  screen.width = attributes.width;
  screen.height = attributes.height;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      // Keeps the 24 colour bits and forces alpha to opaque.
      screen.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
  }
  XDestroyImage(image);
  return screen;
}

RECT X11WindowBounds(HWND window) {
  Display* display = nullptr;
  Window own = 0;
  if (!X11Handles(window, &display, &own)) return {};
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, own, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the window's corner is translated to the root.
  XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, x + attributes.width, y + attributes.height};
}

bool AsksForFrame(HWND window) {
  SDL_Window* sdlWindow = SdlWindowFromHwnd(window);
  return sdlWindow != nullptr && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS) == 0;
}

}  // namespace d3d9_test
