// What a player sees: the whole X screen read with xwd, and where dark text
// stands on a light ground.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game_app_test {

struct Screen {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, top row first

  bool Empty() const { return pixels.empty(); }
  std::uint32_t At(unsigned x, unsigned y) const { return pixels[y * width + x]; }
  // Saved as a PNG to be looked at; false when it cannot be written.
  bool Save(const std::string& path) const;
};

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};

// The root window of $DISPLAY; empty when xwd or xwdtopnm fail.
Screen CaptureScreen();

// The bounds of the dark pixels (every channel below 96) inside the area,
// which counts only when everything else in it is near white.
Box DarkTextOnWhite(const Screen& screen, const Box& area);

// The share of the area's pixels within tolerance of rgb in every channel.
double ShareOfColour(const Screen& screen, const Box& area, std::uint32_t rgb, int tolerance);

}  // namespace game_app_test
