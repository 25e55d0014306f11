// The OpenGL state each Direct3D state is drawn with.
#include "dirty_groups.h"

#include "device_state.h"

namespace d3d9 {

unsigned DirtyGroupsOfRenderState(D3DRENDERSTATETYPE state) {
  switch (state) {
    case D3DRS_LIGHTING:
    case D3DRS_AMBIENT:
    case D3DRS_SPECULARENABLE:
    case D3DRS_LOCALVIEWER:
    case D3DRS_NORMALIZENORMALS:
    case D3DRS_COLORVERTEX:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE: return kDirtyLighting;
    case D3DRS_TEXTUREFACTOR: return kDirtyStages;
    // Blended vertices arrive in world space, so the modelview holds the view alone.
    case D3DRS_VERTEXBLEND: return kDirtyWorld;
    default: return kDirtyRaster;
  }
}

unsigned DirtyGroupsOfTransform(UINT slot) {
  if (slot == kViewSlot) return kDirtyView;
  if (slot == kProjectionSlot) return kDirtyViewport;
  // Texture matrices are not drawn with.
  return slot >= kWorldSlot ? kDirtyWorld : 0u;
}

}  // namespace d3d9
