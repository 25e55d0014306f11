// The back buffer: an OpenGL framebuffer stored top-down, so that row 0 is
// the top row as in Direct3D. Drawing into it instead of the window gives
// Direct3D's exact fill rule; Present copies it to the window flipped.
#pragma once

#include <d3d9types.h>

#include "format_info.h"
#include "gl_state_cache.h"

namespace d3d9 {

class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // With the device's context current; `depth` may be null. False when incomplete.
  bool Create(GlStateCache& glState, UINT width, UINT height, const ColourBufferInfo& colour,
              const DepthBufferInfo* depth);
  void Destroy(GlStateCache& glState);
  void Bind(GlStateCache& glState) const;

  // Copies `source` (back-buffer pixels) to `dest` (window pixels, top-left
  // origin) of the window's framebuffer, whose height is `windowHeight`.
  void BlitToWindow(GlStateCache& glState, const RECT& source, const RECT& dest, int windowHeight) const;
  // Reads or writes a rectangle in the colour format, rows `pitch` bytes apart.
  void ReadPixels(GlStateCache& glState, const RECT& area, void* out, UINT pitch) const;
  void WritePixels(GlStateCache& glState, const RECT& area, const void* in, UINT pitch);

  UINT Width() const { return width_; }
  UINT Height() const { return height_; }
  const ColourBufferInfo* Colour() const { return colour_; }
  bool HasDepth() const { return depth_ != nullptr; }
  bool HasStencil() const { return depth_ != nullptr && depth_->hasStencil; }
  UINT DepthBits() const { return depth_ != nullptr ? depth_->depthBits : 0; }

 private:
  UINT width_ = 0;
  UINT height_ = 0;
  const ColourBufferInfo* colour_ = nullptr;
  const DepthBufferInfo* depth_ = nullptr;
  GLuint framebuffer_ = 0;
  GLuint colourTexture_ = 0;
  GLuint depthBuffer_ = 0;
};

}  // namespace d3d9
