// A device's full screen on a top-level window. SDL asks the window manager
// for it; where none runs, the X window is placed over the display here, and
// put back on the way out.
#include "user_local.h"
#include "x11_window.h"

namespace {

SDL_Rect CurrentPlace(SDL_Window* window) {
  SDL_Rect place{};
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.w, &place.h);
  return place;
}

void SwitchToFullscreen(SDL_Window* window, int width, int height, int refreshRate, bool switchDisplay) {
  if (!switchDisplay) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_DisplayMode mode{};
  mode.w = width;
  mode.h = height;
  mode.refresh_rate = refreshRate;
  SDL_SetWindowDisplayMode(window, &mode);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
}

bool IsTopLevel(HWND window) { return IsLiveWindow(window) && window->sdlWindow != nullptr; }

}  // namespace

void EnterDeviceFullscreen(HWND window, int width, int height, int refreshRate, bool switchDisplay) {
  if (!IsTopLevel(window) || width <= 0 || height <= 0) return;
  SDL_Window* sdlWindow = window->sdlWindow;
  if (!InDeviceFullscreen(window)) window->windowedPlace = CurrentPlace(sdlWindow);
  SwitchToFullscreen(sdlWindow, width, height, refreshRate, switchDisplay);
  if (!HasWindowManager(sdlWindow)) {
    SDL_Rect display{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdlWindow), &display);
    PlaceX11Window(sdlWindow, display);
  }
  SDL_RaiseWindow(sdlWindow);
  window->fullscreenMode = {width, height};
  RefreshTopLevelGeometry(window, false);
}

void LeaveDeviceFullscreen(HWND window) {
  if (!IsTopLevel(window) || !InDeviceFullscreen(window)) return;
  SDL_Window* sdlWindow = window->sdlWindow;
  SDL_SetWindowFullscreen(sdlWindow, 0);
  ApplyStyleToSdlWindow(window);
  const SDL_Rect& place = window->windowedPlace;
  SDL_SetWindowPosition(sdlWindow, place.x, place.y);
  SDL_SetWindowSize(sdlWindow, place.w, place.h);
  // SDL may already believe the window is back, and then asks nothing of X.
  if (!HasWindowManager(sdlWindow)) PlaceX11Window(sdlWindow, place);
  window->fullscreenMode = {};
  RefreshTopLevelGeometry(window, false);
}
