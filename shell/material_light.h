// Materials and lights filled from a few values, for the game's fixed
// device state.
#pragma once

#include <d3d9.h>

// Diffuse and ambient both (r, g, b, a); everything else 0. Returns material.
D3DMATERIAL9* FillMaterial(D3DMATERIAL9* material, float r, float g, float b, float a);
// A white light at (x, y, z) shining along (x, y, z) normalised, with a
// range of 1000; everything else 0. Returns light.
D3DLIGHT9* FillLight(D3DLIGHT9* light, D3DLIGHTTYPE type, float x, float y, float z);
