// The counting side of the OpenGL function table (d3d9_gl_counts.h): while
// counting is on, every entry of the table is a counting one that passes the
// call on to the driver's.
#pragma once

namespace d3d9 {

// Called after the table is loaded: puts the counting entries in while
// counting is on, else leaves the driver's.
void CountCallsOfLoadedFunctions();

}  // namespace d3d9
