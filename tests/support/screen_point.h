// Where a world point lands on the back buffer, for tests that read the
// pixel under something they drew.
#pragma once

#include <d3dx9_math.h>

namespace karnoby_test {

// The pixel under a world point seen through this view and projection on a
// back buffer of this size.
inline POINT ScreenPoint(const D3DXVECTOR3& point, const D3DXMATRIX& view, const D3DXMATRIX& projection, UINT width,
                         UINT height) {
  D3DXMATRIX viewProjection;
  D3DXMatrixMultiply(&viewProjection, &view, &projection);
  D3DXVECTOR3 clip;
  D3DXVec3TransformCoord(&clip, &point, &viewProjection);
  return POINT{static_cast<LONG>((clip.x + 1) / 2 * static_cast<float>(width)),
               static_cast<LONG>((1 - clip.y) / 2 * static_cast<float>(height))};
}

}  // namespace karnoby_test
