// Turns the device's state into OpenGL state before a draw, one group of
// states at a time, through the device's copy of OpenGL's state.
#pragma once

#include "device_state.h"
#include "gl_api.h"
#include "gl_state_cache.h"
#include "vertex_format.h"

namespace d3d9 {

class RenderTarget;

// What the state applied for one draw depends on besides the device state.
struct DrawShape {
  const VertexLayout& layout;
  UINT blendMatrices;  // 0 when WORLD alone transforms the vertices
  const RenderTarget& target;
  int maxLights;  // OpenGL's light count
};

// What of a draw's vertex format the state applied for it depends on.
struct ShapeKey {
  bool pretransformed = false;
  UINT blendMatrices = 0;
  bool normal = false;
  bool diffuse = false;
  bool specular = false;
  bool operator==(const ShapeKey&) const = default;
};
inline ShapeKey KeyOf(const DrawShape& shape) {
  const VertexLayout& layout = shape.layout;
  return {layout.pretransformed, shape.blendMatrices, layout.normal >= 0, layout.diffuse >= 0, layout.specular >= 0};
}

// Depth, stencil, alpha test, blending, culling, fill and shade modes, masks, scissor and fog.
void ApplyRasterStates(GlStateCache& gl, const DeviceState& state, const DrawShape& shape);

// The groups of dirty_groups.h among `groups`: viewport and projection, view
// and the lights (placed in view space), world matrices.
void ApplyTransforms(GlStateCache& gl, const DeviceState& state, const DrawShape& shape, unsigned groups);

// Lighting model, material and colour-material sources.
void ApplyLighting(GlStateCache& gl, const DeviceState& state, const DrawShape& shape);
// Light parameters; call with the modelview matrix holding the view, lights being in world space.
void ApplyLights(GlStateCache& gl, const DeviceState& state, int maxLights);

// Texture stages on texture units. Writes the texture set each active
// stage reads and returns how many stages are active.
UINT ApplyTextureStages(GlStateCache& gl, const DeviceState& state, UINT units, UINT outStageSets[kStageCount]);
// Binds the textures of the `stages` active stages with their samplers, at
// every draw, since uploads bind textures too. Stages without a texture
// sample `whiteTexture`, so that they read opaque white.
void BindStageTextures(GlStateCache& gl, const DeviceState& state, GLuint whiteTexture, UINT stages);

// OpenGL's comparison for a D3DCMPFUNC (GL_ALWAYS for unknown values).
GLenum GlCompare(DWORD function);

}  // namespace d3d9
