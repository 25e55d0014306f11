// Which parts of OpenGL's state a change of the device's state calls for
// again at the next draw. A draw applies only the groups marked since the last.
#pragma once

#include <d3d9.h>

namespace d3d9 {

enum DirtyGroup : unsigned {
  kDirtyRaster = 1,     // depth, stencil, alpha test, blending, culling, masks, scissor, fog
  kDirtyViewport = 2,   // viewport, depth range and projection
  kDirtyView = 4,       // view matrix and the lights placed under it
  kDirtyWorld = 8,      // world matrices
  kDirtyLighting = 16,  // lighting model and material
  kDirtyStages = 32,    // texture stages, their textures and samplers
  kDirtyAll = 63,
};

unsigned DirtyGroupsOfRenderState(D3DRENDERSTATETYPE state);
// For a transform slot of device_state.h.
unsigned DirtyGroupsOfTransform(UINT slot);

}  // namespace d3d9
