// Reading a window's client pixels back from the X server: what the screen
// shows, whichever way they got there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace gdi_test {

// 0xAARRGGBB rows, top first; empty when the window is not an X window.
std::vector<std::uint32_t> ReadWindowPixels(HWND window, int width, int height);

}  // namespace gdi_test
