// Where Present puts a frame in the window it shows it in.
#pragma once

#include <win_types.h>

namespace d3d9 {

// The largest area of the buffer's shape that fits the window, centred: a
// full-screen frame on a display of another shape gets black bars.
RECT FittedArea(UINT bufferWidth, UINT bufferHeight, LONG windowWidth, LONG windowHeight);

}  // namespace d3d9
