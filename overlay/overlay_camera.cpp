// The overlay camera.
#include "overlay/overlay_camera.h"

// Builds a left-handed view straight down the y axis; up is -z because y would be parallel to the
// line of sight.
D3DXMATRIX OverlayCamera() {
  const D3DXVECTOR3 eye(0.0f, 43.4558f, 0.0f);
  const D3DXVECTOR3 at(0.0f, -7.452f, 0.0f);
  const D3DXVECTOR3 up(0.0f, 0.0f, -1.0f);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  return view;
}
