// Framebuffer object of the back buffer.
#include "render_target.h"

namespace d3d9 {

namespace {

// OpenGL counts a row in pixels, so the byte pitch is divided by the pixel size: 2560 bytes at 4
// per pixel give 640. The division drops any remainder, so the pitch must be a whole number of
// pixels.
void SetPixelRowLength(GlStateCache& glState, GLenum parameter, UINT pitch, UINT bytesPerPixel) {
  // Alignment 1 stops OpenGL rounding rows up: with the default of 4, three 2-byte pixels would
  // step 8 bytes, not 6.
  glState.PixelStore(parameter == GL_PACK_ROW_LENGTH ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, 1);
  glState.PixelStore(parameter, static_cast<GLint>(pitch / bytesPerPixel));
}

}  // namespace

bool RenderTarget::Create(GlStateCache& glState, UINT width, UINT height, const ColourBufferInfo& colour,
                          const DepthBufferInfo* depth) {
  // Frees what an earlier Create made; on a new object all names are 0 and nothing is deleted.
  Destroy(glState);
  width_ = width;
  height_ = height;
  // Both format descriptions are kept by pointer, so they must outlive this object's use of them.
  colour_ = &colour;
  depth_ = depth;
  glGenTextures(1, &colourTexture_);
  glState.BindTextureForUpload(colourTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colour.internalFormat), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, colour.pixelFormat, colour.pixelType, nullptr);
  glState.BindTextureForUpload(0);
  gl.GenFramebuffers(1, &framebuffer_);
  glState.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
  if (depth != nullptr) {
    gl.GenRenderbuffers(1, &depthBuffer_);
    // The state cache has no slot for renderbuffers, so this binding goes straight to OpenGL.
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, depth->internalFormat, static_cast<GLsizei>(width),
                           static_cast<GLsizei>(height));
    const GLenum attachment = depth->hasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthBuffer_);
  }
  // On false the objects still exist and the framebuffer stays bound; Destroy, or the next Create,
  // frees them.
  return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTarget::Destroy(GlStateCache& glState) {
  if (framebuffer_ != 0) glState.DeleteFramebuffer(framebuffer_);
  if (depthBuffer_ != 0) gl.DeleteRenderbuffers(1, &depthBuffer_);
  if (colourTexture_ != 0) glState.DeleteTexture(colourTexture_);
  // Zeroed names make a second Destroy harmless.
  framebuffer_ = depthBuffer_ = colourTexture_ = 0;
  width_ = height_ = 0;
}

void RenderTarget::Bind(GlStateCache& glState) const { glState.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void RenderTarget::BlitToWindow(GlStateCache& glState, const RECT& source, const RECT& dest, int windowHeight) const {
  glState.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glState.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; only a scaled frame needs filtering. In the flip below, a
  // window 600 high with dest rows 50 to 550 gets 550 and 50.
  const bool sameSize =
      source.right - source.left == dest.right - dest.left && source.bottom - source.top == dest.bottom - dest.top;
  // The window's rows run bottom-up: destination rows are given top and bottom swapped.
  gl.BlitFramebuffer(source.left, source.top, source.right, source.bottom, dest.left, windowHeight - dest.top,
                     dest.right, windowHeight - dest.bottom, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  // GL_FRAMEBUFFER sets both the read and draw bindings, so later draws reach the back buffer
  // again.
  Bind(glState);
}

void RenderTarget::ReadPixels(GlStateCache& glState, const RECT& area, void* out, UINT pitch) const {
  glState.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Rows are stored top-down, so the area's top is used as OpenGL's y without flipping.
  SetPixelRowLength(glState, GL_PACK_ROW_LENGTH, pitch, colour_->bytesPerPixel);
  glReadPixels(area.left, area.top, area.right - area.left, area.bottom - area.top, colour_->pixelFormat,
               colour_->pixelType, out);
}

// The colour texture is left bound: draws bind their own textures.
void RenderTarget::WritePixels(GlStateCache& glState, const RECT& area, const void* in, UINT pitch) {
  // Writing to the texture itself bypasses the scissor and colour mask, which would affect a draw.
  glState.BindTextureForUpload(colourTexture_);
  SetPixelRowLength(glState, GL_UNPACK_ROW_LENGTH, pitch, colour_->bytesPerPixel);
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.left, area.top, area.right - area.left, area.bottom - area.top,
                  colour_->pixelFormat, colour_->pixelType, in);
}

}  // namespace d3d9
