// Context creation and presentation through SDL.
#include "gl_context.h"

#include "adapter_probe.h"
#include "gl_api.h"

namespace d3d9 {

// Owns one OpenGL context and presents through it. Create drops any earlier context, sets the
// wanted attributes before making the new one, because SDL reads them at creation, and undoes its
// work when a later step fails. The window is only borrowed: Destroy deletes the context and
// forgets the window.
bool GlContext::Create(SDL_Window* window) {
  Destroy();
  RequestCompatibilityContext();
  context_ = SDL_GL_CreateContext(window);
  if (context_ == nullptr) return false;
  window_ = window;
  if (SDL_GL_MakeCurrent(window_, context_) != 0 || !LoadGlFunctions()) {
    Destroy();
    return false;
  }
  return true;
}

void GlContext::Destroy() {
  if (context_ == nullptr) return;
  // Another device's context may be the current one, and it has to stay so.
  if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  window_ = nullptr;
}

void GlContext::MakeCurrent() {
  if (context_ != nullptr && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlContext::ShowBlack() {
  MakeCurrent();
  // Framebuffer 0 is the window itself. glClear obeys the scissor test and colour mask, so both
  // are opened first; these settings stay changed afterwards.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SwapBuffers();
}

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void GlContext::SetPresentationInterval(UINT interval) {
  int swapInterval = 1;
  switch (interval) {
    case D3DPRESENT_INTERVAL_IMMEDIATE: swapInterval = 0; break;
    case D3DPRESENT_INTERVAL_TWO: swapInterval = 2; break;
    case D3DPRESENT_INTERVAL_THREE: swapInterval = 3; break;
    case D3DPRESENT_INTERVAL_FOUR: swapInterval = 4; break;
    // The default and one-refresh intervals keep the 1 set above.
    default: break;
  }
  MakeCurrent();
  // Displays without vertical sync refuse; frames then simply are not held back.
  SDL_GL_SetSwapInterval(swapInterval);
}

void GlContext::DrawableSize(int* outWidth, int* outHeight) const {
  SDL_GL_GetDrawableSize(window_, outWidth, outHeight);
}

}  // namespace d3d9
