// Screenshots through xwd and netpbm, as a player's eye would take them.
#include "tests/game_app/screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support/png_file.h"

namespace game_app_test {

namespace {

// Takes screenshots by piping xwd through xwdtopnm, parses the PPM stream into packed pixels, and
// measures areas of the result. A capture that fails at any step comes back as an empty Screen.
// The measuring functions read pixels without bounds checks, so the area must lie inside the
// captured screen. The text search also relies on the colour share to tell writing from a dark
// patch.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

bool IsDark(std::uint32_t pixel) {
  return Channel(pixel, 16) < 96 && Channel(pixel, 8) < 96 && Channel(pixel, 0) < 96;
}

// Black text anti-aliased on white is grey all through.
bool IsGrey(std::uint32_t pixel) {
  // Neighbouring channels may differ by 8: 100, 108, 116 still passes, 100, 109, 109 does not.
  const int red = Channel(pixel, 16), green = Channel(pixel, 8), blue = Channel(pixel, 0);
  return std::abs(red - green) <= 8 && std::abs(green - blue) <= 8;
}

// A binary PPM (P6); xwdtopnm writes 16-bit samples for some visuals.
Screen ReadPpm(std::FILE* file) {
  Screen screen;
  unsigned maximum = 0;
  // No blank follows the last %u, because it would also swallow leading pixel bytes that happen to
  // equal whitespace.
  if (std::fscanf(file, "P6 %u %u %u", &screen.width, &screen.height, &maximum) != 3) return {};
  if (maximum != 255 && maximum != 65535) return {};
  std::fgetc(file);  // the one blank after the header
  const int sampleBytes = maximum == 255 ? 1 : 2;
  screen.pixels.resize(static_cast<std::size_t>(screen.width) * screen.height);
  for (std::uint32_t& pixel : screen.pixels) {
    // Room for three samples of two bytes each.
    unsigned char samples[6];
    if (std::fread(samples, static_cast<std::size_t>(sampleBytes), 3, file) != 3) return {};
    // The high byte of each big-endian sample.
    const auto channel = [&](int index) { return std::uint32_t{samples[index * sampleBytes]}; };
    pixel = 0xFF000000u | (channel(0) << 16) | (channel(1) << 8) | channel(2);
  }
  return screen;
}

}  // namespace

bool Screen::Save(const std::string& path) const { return karnoby_test::WritePng(path, width, height, pixels); }

Screen CaptureScreen() {
  std::FILE* pipe = popen("xwd -root -silent | xwdtopnm 2>/dev/null", "r");
  if (pipe == nullptr) return {};
  Screen screen = ReadPpm(pipe);
  // The status is that of xwdtopnm, the last command of the pipeline, and it is known only once
  // the pipe is closed.
  return pclose(pipe) == 0 ? screen : Screen{};
}

Box DarkTextOnWhite(const Screen& screen, const Box& area) {
  // Starts inside out, so the first dark pixel sets all four sides. For columns 10 to 19 it begins
  // with left 19 and right 9, which still reads as empty if no dark pixel turns up.
  Box ink{area.right, area.bottom, area.left - 1, area.top - 1};
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const std::uint32_t pixel = screen.At(static_cast<unsigned>(x), static_cast<unsigned>(y));
      if (!IsGrey(pixel)) return {};
      if (IsDark(pixel)) ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
    }
  }
  // Text is a little ink on much ground.
  return ShareOfColour(screen, area, 0xFFFFFF, 16) > 0.5 ? ink : Box{};
}

double ShareOfColour(const Screen& screen, const Box& area, std::uint32_t rgb, int tolerance) {
  int matching = 0;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const std::uint32_t pixel = screen.At(static_cast<unsigned>(x), static_cast<unsigned>(y));
      bool close = true;
      for (int shift : {16, 8, 0}) close = close && std::abs(Channel(pixel, shift) - Channel(rgb, shift)) <= tolerance;
      matching += close ? 1 : 0;
    }
  }
  // The area must not be empty, or this divides by zero.
  return static_cast<double>(matching) / (area.Width() * area.Height());
}

}  // namespace game_app_test
