// Window manager detection and direct placement through Xlib.
#include "x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool X11Handles(SDL_Window* window, Display** display, Window* x11Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  *display = info.info.x11.display;
  *x11Window = info.info.x11.window;
  return true;
}

}  // namespace

// An EWMH window manager announces itself on the root window; only the root
// is read, as a stale child window would raise a fatal X error.
bool HasWindowManager(SDL_Window* window) {
  Display* display = nullptr;
  Window own = 0;
  if (!X11Handles(window, &display, &own)) return true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data);
  if (data != nullptr) XFree(data);
  return status == Success && type == XA_WINDOW && count == 1;
}

unsigned long X11WindowId(SDL_Window* window) {
  Display* display = nullptr;
  Window own = 0;
  return X11Handles(window, &display, &own) ? own : 0;
}

void PlaceX11Window(SDL_Window* window, const SDL_Rect& bounds) {
  Display* display = nullptr;
  Window own = 0;
  if (!X11Handles(window, &display, &own) || bounds.w <= 0 || bounds.h <= 0) return;
  XMoveResizeWindow(display, own, bounds.x, bounds.y, static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
  XSync(display, False);
}
