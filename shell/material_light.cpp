// Filling materials and lights.
#include "shell/material_light.h"

#include <d3dx9_math.h>

// Clears the caller's structure before setting a few fields, so no old value survives, and returns
// the same pointer.
D3DMATERIAL9* FillMaterial(D3DMATERIAL9* material, float r, float g, float b, float a) {
  *material = D3DMATERIAL9{};
  material->Diffuse = material->Ambient = D3DCOLORVALUE{r, g, b, a};
  return material;
}

D3DLIGHT9* FillLight(D3DLIGHT9* light, D3DLIGHTTYPE type, float x, float y, float z) {
  *light = D3DLIGHT9{};
  light->Type = type;
  light->Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
  light->Position = D3DVECTOR{x, y, z};
  D3DXVECTOR3 direction(x, y, z);
  // Normalises the local copy, leaving Position unscaled: (0, 3, 4) gives the direction (0, 0.6,
  // 0.8).
  light->Direction = *D3DXVec3Normalize(&direction, &direction);
  light->Range = 1000.0f;
  return light;
}
