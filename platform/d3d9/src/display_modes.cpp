// Modes come from SDL. A mode the machine cannot switch to is still offered
// when it is a classic size that fits on the desktop: full screen then shows
// the back buffer stretched over the whole display, as a monitor would.
#include "display_modes.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

#include "format_info.h"

namespace d3d9 {

namespace {

// Lists the modes offered for a display format and tells which the display can really switch to.
// ListDisplayModes merges SDL's modes with the classic sizes that fit the desktop, while
// IsNativeMode asks SDL alone. The queries go to display 0 and nothing is cached, so SDL's video
// must be running when they are called.
constexpr UINT kScaledRefreshRate = 60;

struct Size {
  UINT width;
  UINT height;
};
constexpr Size kClassicSizes[] = {{640, 480},  {800, 600},   {1024, 768},  {1152, 864}, {1280, 720},
                                  {1280, 960}, {1280, 1024}, {1600, 1200}, {1920, 1080}};

std::vector<SDL_DisplayMode> NativeModes() {
  std::vector<SDL_DisplayMode> modes;
  // A negative count reports an error; the loop then does not run and the list is empty.
  const int count = SDL_GetNumDisplayModes(0);
  for (int index = 0; index < count; ++index) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, index, &mode) == 0) modes.push_back(mode);
  }
  return modes;
}

bool SameMode(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  return a.Width == b.Width && a.Height == b.Height && a.RefreshRate == b.RefreshRate;
}

bool ModeBefore(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  return std::tie(a.Width, a.Height, a.RefreshRate) < std::tie(b.Width, b.Height, b.RefreshRate);
}

// Format is not compared because a list holds one format. Native modes differing only in pixel
// format thus become one entry.
void AddUnique(std::vector<D3DDISPLAYMODE>* modes, const D3DDISPLAYMODE& mode) {
  if (std::none_of(modes->begin(), modes->end(), [&](const D3DDISPLAYMODE& m) { return SameMode(m, mode); })) {
    modes->push_back(mode);
  }
}

}  // namespace

D3DDISPLAYMODE DesktopMode() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return {640, 480, 0, D3DFMT_X8R8G8B8};
  // SDL counts 24 bits for 32-bit pixels without alpha, so a test for 32 would miss common
  // desktops.
  const D3DFORMAT format = SDL_BITSPERPIXEL(desktop.format) >= 24 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
  return {static_cast<UINT>(desktop.w), static_cast<UINT>(desktop.h), static_cast<UINT>(desktop.refresh_rate), format};
}

std::vector<D3DDISPLAYMODE> ListDisplayModes(D3DFORMAT format) {
  std::vector<D3DDISPLAYMODE> modes;
  if (!IsDisplayFormat(format)) return modes;
  for (const SDL_DisplayMode& native : NativeModes()) {
    AddUnique(&modes, {static_cast<UINT>(native.w), static_cast<UINT>(native.h), static_cast<UINT>(native.refresh_rate),
                       format});
  }
  const D3DDISPLAYMODE desktop = DesktopMode();
  for (const Size& size : kClassicSizes) {
    // Both sides must fit: a 1366 by 768 desktop admits 1024 by 768 and 1280 by 720, but not 1152
    // by 864.
    if (size.width <= desktop.Width && size.height <= desktop.Height) {
      AddUnique(&modes, {size.width, size.height, kScaledRefreshRate, format});
    }
  }
  std::sort(modes.begin(), modes.end(), ModeBefore);
  return modes;
}

bool IsNativeMode(UINT width, UINT height, UINT refreshRate) {
  const std::vector<SDL_DisplayMode> natives = NativeModes();
  return std::any_of(natives.begin(), natives.end(), [&](const SDL_DisplayMode& mode) {
    return static_cast<UINT>(mode.w) == width && static_cast<UINT>(mode.h) == height &&
           (refreshRate == 0 || static_cast<UINT>(mode.refresh_rate) == refreshRate);
  });
}

}  // namespace d3d9
