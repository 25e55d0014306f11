// Window contexts. Each top-level window has a page of its client area that
// GDI draws on; whatever a call draws is copied to the window's SDL surface
// at once, so it shows until the next Direct3D present covers it.
#include <SDL.h>

#include <algorithm>
#include <vector>

#include "gdi_local.h"
#include "sdl_window_bridge.h"

namespace {

// What a newly shown window's white background brush leaves on it.
constexpr std::uint32_t kPageColor = 0x00FFFFFF;

struct WindowPage {
  Uint32 windowId = 0;  // SDL never reuses an id, unlike window handles
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

std::vector<WindowPage>& Pages() {
  static std::vector<WindowPage> pages;
  return pages;
}

void ForgetClosedWindows() {
  std::erase_if(Pages(), [](const WindowPage& page) { return SDL_GetWindowFromID(page.windowId) == nullptr; });
}

WindowPage* FindPage(SDL_Window* window) {
  for (WindowPage& page : Pages()) {
    if (page.windowId == SDL_GetWindowID(window)) return &page;
  }
  return nullptr;
}

gdi::Canvas CanvasOf(WindowPage& page) {
  return {page.pixels.data(), page.width, page.height, page.width};
}

void Present(SDL_Window* window, WindowPage& page, const RECT& area) {
  // The window is an OpenGL one: its surface must be the window system's own
  // framebuffer, not a renderer that would bring a GL context of its own.
  static const bool hinted = SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0") == SDL_TRUE;
  (void)hinted;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const int left = std::clamp<int>(area.left, 0, page.width);
  const int top = std::clamp<int>(area.top, 0, page.height);
  const int right = std::clamp<int>(area.right, left, page.width);
  const int bottom = std::clamp<int>(area.bottom, top, page.height);
  SDL_Rect rect{left, top, right - left, bottom - top};
  if (rect.w == 0 || rect.h == 0) return;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(page.pixels.data(), page.width, page.height, 32,
                                                           page.width * 4, SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return;
  SDL_Rect target = rect;
  SDL_BlitSurface(source, &rect, surface, &target);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

// The window's page at its current client size; a new page shows whole.
WindowPage* PrepareSdlPage(SDL_Window* window) {
  ForgetClosedWindows();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  WindowPage* page = FindPage(window);
  if (page != nullptr && page->width == width && page->height == height) return page;
  if (page == nullptr) page = &Pages().emplace_back();
  page->windowId = SDL_GetWindowID(window);
  page->width = width;
  page->height = height;
  page->pixels.assign(static_cast<std::size_t>(width) * height, kPageColor);
  Present(window, *page, {0, 0, width, height});
  return page;
}

}  // namespace

namespace gdi {

Canvas TargetCanvas(HDC dc) {
  if (dc->window == nullptr) return CanvasOf(dc->bitmap);
  SDL_Window* window = SdlWindowFromHwnd(dc->window);
  WindowPage* page = window != nullptr ? FindPage(window) : nullptr;
  return page != nullptr ? ::CanvasOf(*page) : Canvas{};
}

void ShowOnWindow(HDC dc, const RECT& drawn) {
  if (dc->window == nullptr) return;
  SDL_Window* window = SdlWindowFromHwnd(dc->window);
  WindowPage* page = window != nullptr ? FindPage(window) : nullptr;
  if (page == nullptr) return;
  const LONG overhang = CellHeight(dc->font);
  Present(window, *page, {drawn.left - overhang, drawn.top, drawn.right + overhang, drawn.bottom});
}

}  // namespace gdi

HDC GetDC(HWND window) {
  SDL_Window* sdlWindow = window != nullptr ? SdlWindowFromHwnd(window) : nullptr;
  if (sdlWindow == nullptr) return nullptr;
  PrepareSdlPage(sdlWindow);
  return gdi::NewContext(window);
}

int ReleaseDC(HWND window, HDC dc) {
  if (!gdi::IsLiveContext(dc) || dc->window == nullptr || dc->window != window) return 0;
  gdi::FreeContext(dc);
  return 1;
}
