// A frame: scene brackets, clearing and presenting the back buffer.
#include <algorithm>

#include "device9.h"
#include "dirty_groups.h"
#include "first_present.h"
#include "gl_api.h"
#include "present_area.h"

namespace d3d9 {

namespace {

// Brackets scenes, clears the back buffer and copies it to the window. Clear and Present both work
// in rectangles, which Intersect trims and IsEmpty tests before OpenGL sees them. Both override
// raster state through glState_ and mark kDirtyRaster, so that the next draw applies its own
// again. BeginScene and EndScene only flip inScene_, which neither Clear nor Present consults.
RECT Intersect(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Equal edges count as empty. Rectangles that do not meet come out of Intersect inverted, say left
// 50 and right 40, and are caught here too.
bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void ClearArea(GlStateCache& gl, const RECT& area, GLbitfield mask) {
  // An inverted rectangle would give a negative width or height, which an OpenGL scissor box
  // cannot have. A rectangle wholly outside the viewport thus clears nothing.
  if (IsEmpty(area)) return;
  gl.Scissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
  glClear(mask);
}

}  // namespace

HRESULT Device9::BeginScene() {
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT Device9::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

// Clearing fills the viewport, or the given rectangles within it, whatever
// the masks and scissor of drawing; the next draw sets those again.
HRESULT Device9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
  // Flags of zero pass this test and end in a glClear with an empty mask, which changes no pixels.
  if ((count != 0 && rects == nullptr) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0) {
    return D3DERR_INVALIDCALL;
  }
  // One missing buffer refuses the whole call, so colour is not cleared either. The range of z is
  // tested even when depth is not being cleared.
  if (((flags & D3DCLEAR_ZBUFFER) != 0 && !backBuffer_.HasDepth()) ||
      ((flags & D3DCLEAR_STENCIL) != 0 && !backBuffer_.HasStencil()) || z < 0.0f || z > 1.0f) {
    return D3DERR_INVALIDCALL;
  }
  if (!Drawable()) return D3D_OK;
  MakeCurrent();
  backBuffer_.Bind(glState_);
  GLbitfield mask = 0;
  if ((flags & D3DCLEAR_TARGET) != 0) mask |= GL_COLOR_BUFFER_BIT;
  if ((flags & D3DCLEAR_ZBUFFER) != 0) mask |= GL_DEPTH_BUFFER_BIT;
  if ((flags & D3DCLEAR_STENCIL) != 0) mask |= GL_STENCIL_BUFFER_BIT;
  dirty_ |= kDirtyRaster;
  // glClear obeys the write masks: with depth writes left off by a draw, the depth buffer would
  // keep its old contents.
  glState_.ColorMask(true, true, true, true);
  glState_.DepthMask(true);
  glState_.StencilMask(0xFFFFFFFF);
  glState_.ClearColor(UnpackColour(colour));
  glState_.ClearDepth(z);
  glState_.ClearStencil(static_cast<GLint>(stencil));
  glState_.Enable(GL_SCISSOR_TEST, true);
  const D3DVIEWPORT9& v = state_.viewport;
  // X 10 and Width 100 become left 10 and right 110; a given rectangle from 50 to 200 is then cut
  // to 50 to 110.
  const RECT viewport = {static_cast<LONG>(v.X), static_cast<LONG>(v.Y), static_cast<LONG>(v.X + v.Width),
                         static_cast<LONG>(v.Y + v.Height)};
  if (count == 0) ClearArea(glState_, viewport, mask);
  for (DWORD i = 0; i < count; ++i)
    ClearArea(glState_, Intersect(viewport, {rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}), mask);
  return D3D_OK;
}

HRESULT Device9::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const RGNDATA*) {
  // Lost and not yet reset give the same answer here; TestCooperativeLevel tells them apart.
  if (loss_ != Loss::kNone) return D3DERR_DEVICELOST;
  if (destWindow != nullptr && destWindow != present_.hDeviceWindow && destWindow != creation_.hFocusWindow) {
    return D3DERR_INVALIDCALL;
  }
  MakeCurrent();
  int windowWidth = 0, windowHeight = 0;
  context_.DrawableSize(&windowWidth, &windowHeight);
  const RECT wholeBuffer = {0, 0, static_cast<LONG>(backBuffer_.Width()), static_cast<LONG>(backBuffer_.Height())};
  // A window stretches the frame over its client area; full screen shows it
  // whole, as a switched display would.
  const RECT frameArea =
      present_.Windowed ? RECT{0, 0, windowWidth, windowHeight}
                        : FittedArea(backBuffer_.Width(), backBuffer_.Height(), windowWidth, windowHeight);
  // Only the source is cut to its buffer. A destination from the caller is used as given and may
  // reach past the window.
  const RECT source = sourceRect != nullptr ? Intersect(*sourceRect, wholeBuffer) : wholeBuffer;
  const RECT dest = destRect != nullptr ? *destRect : frameArea;
  if (IsEmpty(source) || IsEmpty(dest)) return D3DERR_INVALIDCALL;
  dirty_ |= kDirtyRaster;
  // Clear leaves the scissor test on, and it would confine the black clear below to the last box.
  glState_.Enable(GL_SCISSOR_TEST, false);
  // In an 800 by 600 window, a destination of 0, 0, 640, 480 leaves a strip at the right and
  // bottom, since 640 < 800. One that covers the window skips the clear.
  if (dest.left > 0 || dest.top > 0 || dest.right < windowWidth || dest.bottom < windowHeight) {
    // What the copy leaves of the window is black.
    glState_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    glState_.ClearColor({0.0f, 0.0f, 0.0f, 1.0f});
    glState_.ColorMask(true, true, true, true);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  backBuffer_.BlitToWindow(glState_, source, dest, windowHeight);
  context_.SwapBuffers();
  NoteFramePresented();
  return D3D_OK;
}

}  // namespace d3d9
