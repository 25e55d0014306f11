// The all-white material: with lighting on, textures show at full brightness.
// The overlays (pause text, HUD, result panel) are drawn under it.
#pragma once

#include <d3d9.h>

inline constexpr D3DMATERIAL9 WhiteMaterial = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f};
