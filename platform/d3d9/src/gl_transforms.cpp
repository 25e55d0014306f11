// Matrices. A D3DMATRIX holds the same sixteen floats as OpenGL's
// column-major matrix for column vectors, so matrices load untransposed.
// The projection gains a fix-up for the top-down back buffer, Direct3D's
// 0..w depth range and its pixel centres at integer coordinates.
#include "dirty_groups.h"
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

void LoadPretransformedSpace(GlStateCache& gl, const RenderTarget& target) {
  const auto width = static_cast<GLsizei>(target.Width());
  const auto height = static_cast<GLsizei>(target.Height());
  gl.Viewport(0, 0, width, height);
  gl.DepthRange(0.0, 1.0);
  gl.LoadOrtho(width, height);
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  gl.LoadMatrix(GL_MODELVIEW, &identity._11);
}

}  // namespace

void ApplyTransforms(GlStateCache& gl, const DeviceState& state, const DrawShape& shape, unsigned groups) {
  if (shape.layout.pretransformed) {
    if ((groups & (kDirtyViewport | kDirtyView | kDirtyWorld)) != 0) LoadPretransformedSpace(gl, shape.target);
    return;
  }
  if ((groups & kDirtyViewport) != 0) {
    const D3DVIEWPORT9& viewport = state.viewport;
    gl.Viewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y), static_cast<GLsizei>(viewport.Width),
                static_cast<GLsizei>(viewport.Height));
    gl.DepthRange(viewport.MinZ, viewport.MaxZ);
    const D3DMATRIX projection =
        Multiply(state.transforms[kProjectionSlot],
                 ProjectionFix(static_cast<float>(viewport.Width), static_cast<float>(viewport.Height)));
    gl.LoadMatrix(GL_PROJECTION, &projection._11);
  }
  const D3DMATRIX& view = state.transforms[kViewSlot];
  if ((groups & kDirtyView) != 0) {
    gl.LoadMatrix(GL_MODELVIEW, &view._11);
    ApplyLights(gl, state, shape.maxLights);
  }
  if ((groups & (kDirtyView | kDirtyWorld)) == 0) return;
  // Blended vertices arrive in world space already.
  if (shape.blendMatrices > 0) {
    gl.LoadMatrix(GL_MODELVIEW, &view._11);
  } else {
    const D3DMATRIX modelView = Multiply(state.transforms[kWorldSlot], view);
    gl.LoadMatrix(GL_MODELVIEW, &modelView._11);
  }
}

}  // namespace d3d9
