// The OpenGL context a device draws with, on its window.
#pragma once

#include <SDL.h>
#include <d3d9types.h>

namespace d3d9 {

class GlContext {
 public:
  GlContext() = default;
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;
  ~GlContext() { Destroy(); }

  // Makes a compatibility-profile context on the window, current, with its
  // entry points loaded; false (SDL's error set) when that fails.
  bool Create(SDL_Window* window);
  void Destroy();
  void MakeCurrent();
  // Shows the window black. The driver takes up a window's new size only at
  // a swap, so without this the first frame after a resize keeps the old one.
  void ShowBlack();
  void SwapBuffers();
  // PresentationInterval to swap interval: immediate never waits, the rest
  // wait for that many refreshes where the display supports waiting at all.
  void SetPresentationInterval(UINT interval);
  void DrawableSize(int* outWidth, int* outHeight) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace d3d9
