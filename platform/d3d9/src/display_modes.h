// The display modes the adapter offers: the machine's own modes plus the
// classic sizes below the desktop's, which full screen shows scaled.
#pragma once

#include <d3d9types.h>

#include <vector>

namespace d3d9 {

// The desktop as a mode: its size, rate and the display format of its depth.
D3DDISPLAYMODE DesktopMode();

// Every mode offered in `format`, sorted by width, height, then rate; empty
// for formats displays are not offered in.
std::vector<D3DDISPLAYMODE> ListDisplayModes(D3DFORMAT format);

// True when the machine can switch to exactly that size (and rate, when not 0).
bool IsNativeMode(UINT width, UINT height, UINT refreshRate);

}  // namespace d3d9
