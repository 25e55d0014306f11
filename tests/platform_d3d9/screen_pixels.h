// What the X server shows: the whole screen's pixels, a window's real place
// and whether it asks the window manager for a frame, read over the window's own connection so that everything it drew
// has reached the server first.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace d3d9_test {

struct Screen {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB rows, top first

  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Empty when the window is not an X window.
Screen ReadScreen(HWND window);
// The X window's own rectangle in screen coordinates; empty when not an X window.
RECT X11WindowBounds(HWND window);
bool AsksForFrame(HWND window);

}  // namespace d3d9_test
