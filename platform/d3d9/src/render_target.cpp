// Framebuffer object of the back buffer.
#include "render_target.h"

namespace d3d9 {

namespace {

void SetPixelRowLength(GLenum parameter, UINT pitch, UINT bytesPerPixel) {
  glPixelStorei(parameter == GL_PACK_ROW_LENGTH ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(parameter, static_cast<GLint>(pitch / bytesPerPixel));
}

}  // namespace

bool RenderTarget::Create(UINT width, UINT height, const ColourBufferInfo& colour, const DepthBufferInfo* depth) {
  Destroy();
  width_ = width;
  height_ = height;
  colour_ = &colour;
  depth_ = depth;
  glGenTextures(1, &colourTexture_);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colour.internalFormat), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, colour.pixelFormat, colour.pixelType, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  gl.GenFramebuffers(1, &framebuffer_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
  if (depth != nullptr) {
    gl.GenRenderbuffers(1, &depthBuffer_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, depth->internalFormat, static_cast<GLsizei>(width),
                           static_cast<GLsizei>(height));
    const GLenum attachment = depth->hasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthBuffer_);
  }
  return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTarget::Destroy() {
  if (framebuffer_ != 0) gl.DeleteFramebuffers(1, &framebuffer_);
  if (depthBuffer_ != 0) gl.DeleteRenderbuffers(1, &depthBuffer_);
  if (colourTexture_ != 0) glDeleteTextures(1, &colourTexture_);
  framebuffer_ = depthBuffer_ = colourTexture_ = 0;
  width_ = height_ = 0;
}

void RenderTarget::Bind() const { gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void RenderTarget::BlitToWindow(const RECT& source, const RECT& dest, int windowHeight) const {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool sameSize =
      source.right - source.left == dest.right - dest.left && source.bottom - source.top == dest.bottom - dest.top;
  // The window's rows run bottom-up: destination rows are given top and bottom swapped.
  gl.BlitFramebuffer(source.left, source.top, source.right, source.bottom, dest.left, windowHeight - dest.top,
                     dest.right, windowHeight - dest.bottom, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  Bind();
}

void RenderTarget::ReadPixels(const RECT& area, void* out, UINT pitch) const {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  SetPixelRowLength(GL_PACK_ROW_LENGTH, pitch, colour_->bytesPerPixel);
  glReadPixels(area.left, area.top, area.right - area.left, area.bottom - area.top, colour_->pixelFormat,
               colour_->pixelType, out);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void RenderTarget::WritePixels(const RECT& area, const void* in, UINT pitch) {
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  SetPixelRowLength(GL_UNPACK_ROW_LENGTH, pitch, colour_->bytesPerPixel);
  glTexSubImage2D(GL_TEXTURE_2D, 0, area.left, area.top, area.right - area.left, area.bottom - area.top,
                  colour_->pixelFormat, colour_->pixelType, in);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace d3d9
