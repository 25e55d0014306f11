// The straight-down view in whose units the pause texts, the HUD, the result
// panel and the menus are placed.
#pragma once

#include <d3dx9_math.h>

// Looks down on y = 0 from 18 (1 + sqrt 2) above: screen right is world -x,
// screen down world +z, and under a field of view of pi / 4 the view is
// exactly 36 units high (z from -18 to 18).
D3DXMATRIX OverlayCamera();
