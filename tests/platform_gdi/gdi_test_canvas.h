// A memory context with a DIB section of its own, for tests that draw text
// and read the pixels back.
#pragma once

#include <windows.h>
#include <wingdi.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace gdi_test {

class TestCanvas {
 public:
  TestCanvas(int width, int height);
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;
  ~TestCanvas();

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0x00RRGGBB, as the DIB holds it.
  std::uint32_t Pixel(int x, int y) const { return bits_[y * width_ + x]; }
  std::uint32_t* Bits() const { return bits_; }
  // Selects a font the canvas deletes with itself.
  void UseFont(HFONT font);
  // Saves the DIB as a PNG to look at.
  bool SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  HGDIOBJ previousFont_ = nullptr;
  HFONT font_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// The smallest rectangle holding every pixel for which `inked` is true;
// empty (all zero) when there is none.
template <class Predicate>
RECT InkBounds(int width, int height, Predicate inked) {
  RECT bounds{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!inked(x, y)) continue;
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  }
  if (bounds.right == 0) return RECT{};
  return bounds;
}

// The game's font: Arial, bold, 16 pixels (12 points at 96 dots per inch).
HFONT CreateGameFont(int height = -16, int weight = FW_BOLD, DWORD quality = ANTIALIASED_QUALITY);

}  // namespace gdi_test
