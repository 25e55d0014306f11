// Start-up measuring aid: with KARNOBY_PRINT_FIRST_PRESENT set, the first
// frame a device presents prints the wall-clock time it was shown, so that a
// script can tell how long the program took from its start to a picture.
#pragma once

namespace d3d9 {

// Called after every swap of a presented frame; prints once per process.
void NoteFramePresented();

}  // namespace d3d9
