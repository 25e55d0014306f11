// Window read-back through Xlib, kept apart from code whose names its macros would break.
#include "tests/platform_gdi/window_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sdl_window_bridge.h>

namespace gdi_test {

std::vector<std::uint32_t> ReadWindowPixels(HWND window, int width, int height) {
  SDL_SysWMinfo info;
  // SDL reads the version from the structure to learn its layout, so it must be filled in before
  // the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(SdlWindowFromHwnd(window), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
  // Without an image the vector stays empty, and the connection is still closed below.
  if (image != nullptr) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The server's value is cut to 24 colour bits and made opaque: 0x204080 becomes
        // 0xFF204080.
        pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return pixels;
}

}  // namespace gdi_test
