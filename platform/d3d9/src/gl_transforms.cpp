// Matrices. A D3DMATRIX holds the same sixteen floats as OpenGL's
// column-major matrix for column vectors, so matrices load untransposed.
// The projection gains a fix-up for the top-down back buffer, Direct3D's
// 0..w depth range and its pixel centres at integer coordinates.
#include "gl_pipeline.h"
#include "matrix_product.h"
#include "render_target.h"

namespace d3d9 {

namespace {

// Row-vector fix-up applied after the projection: y flips for the top-down
// target, z' = 2z - w maps 0..w onto OpenGL's -w..w, and x, y move half a
// pixel so that normalised -1 lands on a pixel centre as in Direct3D.
D3DMATRIX ProjectionFix(float viewportWidth, float viewportHeight) {
  D3DMATRIX fix{};
  fix._11 = 1.0f;
  fix._22 = -1.0f;
  fix._33 = 2.0f;
  fix._41 = 1.0f / viewportWidth;
  fix._42 = 1.0f / viewportHeight;
  fix._43 = -1.0f;
  fix._44 = 1.0f;
  return fix;
}

void LoadPretransformedSpace(const RenderTarget& target) {
  const auto width = static_cast<GLsizei>(target.Width());
  const auto height = static_cast<GLsizei>(target.Height());
  glViewport(0, 0, width, height);
  glDepthRange(0.0, 1.0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Pixel centres sit at integer coordinates; z passes through as depth.
  glOrtho(-0.5, width - 0.5, -0.5, height - 0.5, 0.0, -1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace

void ApplyTransforms(const DeviceState& state, const DrawShape& shape) {
  if (shape.layout.pretransformed) {
    LoadPretransformedSpace(shape.target);
    return;
  }
  const D3DVIEWPORT9& viewport = state.viewport;
  glViewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y), static_cast<GLsizei>(viewport.Width),
             static_cast<GLsizei>(viewport.Height));
  glDepthRange(viewport.MinZ, viewport.MaxZ);
  const D3DMATRIX projection =
      Multiply(state.transforms[kProjectionSlot],
               ProjectionFix(static_cast<float>(viewport.Width), static_cast<float>(viewport.Height)));
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(&projection._11);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(&state.transforms[kViewSlot]._11);
  ApplyLights(state, shape.maxLights);
  // Blended vertices arrive in world space already.
  if (shape.blendMatrices == 0) glMultMatrixf(&state.transforms[kWorldSlot]._11);
}

}  // namespace d3d9
