// Turns the device's state into OpenGL state before each draw.
#pragma once

#include "device_state.h"
#include "gl_api.h"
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

// Depth, stencil, alpha test, blending, culling, fill and shade modes, masks, scissor and fog.
void ApplyRasterStates(const DeviceState& state, const DrawShape& shape);

// Viewport, projection, view and world matrices, and the lights (placed in view space).
void ApplyTransforms(const DeviceState& state, const DrawShape& shape);

// Lighting model, material and colour-material sources.
void ApplyLighting(const DeviceState& state, const DrawShape& shape);
// Light parameters; call with the modelview matrix holding the view, lights being in world space.
void ApplyLights(const DeviceState& state, int maxLights);

// Texture stages on texture units. Writes the texture set each active
// stage reads and returns how many stages are active. Stages without a
// texture sample `whiteTexture`, so that they read opaque white.
UINT ApplyTextureStages(const DeviceState& state, GLuint whiteTexture, UINT units, UINT outStageSets[kStageCount]);

// OpenGL's comparison for a D3DCMPFUNC (GL_ALWAYS for unknown values).
GLenum GlCompare(DWORD function);

}  // namespace d3d9
