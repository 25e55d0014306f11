// DrawTextA's layout on a memory bitmap.
#include <gtest/gtest.h>
#include <windows.h>
#include <wingdi.h>

#include "tests/platform_gdi/gdi_test_canvas.h"

namespace {

using gdi_test::InkBounds;
using gdi_test::TestCanvas;

// These tests draw text on a zero-filled canvas and compare where it landed with the size
// GetTextExtentPoint32A reports. The default opaque white background makes each text cell visible,
// and CellBounds finds its edges from the pixels. Black glyphs have the same value as the
// untouched canvas, so positions are judged by the white cell.
constexpr char kLoading[] = "Loading... Please wait";

// The rectangle DrawTextA filled with the context's background colour.
RECT CellBounds(const TestCanvas& canvas, std::uint32_t background) {
  // Glyph pixels leave holes in the cell, which do no harm as long as each edge has at least one
  // background pixel.
  return InkBounds(canvas.Width(), canvas.Height(), [&](int x, int y) { return canvas.Pixel(x, y) == background; });
}

TEST(GdiDrawText, CalcRectMeasuresWithoutDrawing) {
  TestCanvas canvas(200, 100);
  SIZE extent{};
  // This call takes a length, so the terminator is subtracted; DrawTextA is given -1 and finds the
  // end itself.
  GetTextExtentPoint32A(canvas.Dc(), kLoading, static_cast<int>(sizeof kLoading - 1), &extent);
  // One pixel in size and away from the origin, so the measured size has to replace the one passed
  // in.
  RECT rect{10, 20, 11, 21};
  EXPECT_EQ(DrawTextA(canvas.Dc(), kLoading, -1, &rect, DT_CALCRECT | DT_SINGLELINE), extent.cy);
  EXPECT_EQ(rect.right - rect.left, extent.cx);
  EXPECT_EQ(rect.bottom - rect.top, extent.cy);
  // Drawing would have left white cell pixels, so all zeros prove that nothing was drawn.
  for (int i = 0; i < 200 * 100; ++i) ASSERT_EQ(canvas.Bits()[i], 0u);
  // Without DT_SINGLELINE each line break starts a line.
  RECT lines{0, 0, 0, 0};
  // A carriage return with a line feed counts as one break, as does a line feed alone, which makes
  // three lines.
  EXPECT_EQ(DrawTextA(canvas.Dc(), "one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * extent.cy);
}

TEST(GdiDrawText, SingleLineIsCentredBothWaysInTheRectangle) {
  struct Case {
    RECT rect;
  };
  // The second rectangle is 201 by 101 and off the origin, so the offset and the halving of odd
  // remainders are tested: a text 150 wide would start at 100 + 51 / 2 = 125.
  const Case cases[] = {{{0, 0, 640, 480}}, {{100, 50, 301, 151}}};
  for (const Case& c : cases) {
    TestCanvas canvas(640, 480);
    RECT rect = c.rect;
    // The default colours: black on an opaque white cell in the system font.
    DrawTextA(canvas.Dc(), kLoading, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SIZE extent{};
    GetTextExtentPoint32A(canvas.Dc(), kLoading, static_cast<int>(sizeof kLoading - 1), &extent);
    const RECT cell = CellBounds(canvas, 0x00FFFFFF);
    EXPECT_EQ(cell.left, c.rect.left + (c.rect.right - c.rect.left - extent.cx) / 2);
    EXPECT_EQ(cell.top, c.rect.top + (c.rect.bottom - c.rect.top - extent.cy) / 2);
    EXPECT_EQ(cell.right - cell.left, extent.cx);
    EXPECT_EQ(cell.bottom - cell.top, extent.cy);
  }
}

TEST(GdiDrawText, RightAndBottomAlignAndClipToTheRectangle) {
  TestCanvas canvas(200, 100);
  RECT rect{0, 0, 150, 80};
  // The text is wider than 150 pixels, so aligning it right pushes its start past the left edge.
  DrawTextA(canvas.Dc(), "Wide text that will not fit", -1, &rect, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  const RECT cell = CellBounds(canvas, 0x00FFFFFF);
  EXPECT_EQ(cell.left, 0);  // clipped at the rectangle's left edge
  EXPECT_EQ(cell.right, 150);
  EXPECT_EQ(cell.bottom, 80);
  const RECT anything = InkBounds(200, 100, [&](int x, int y) { return canvas.Pixel(x, y) != 0; });
  EXPECT_LE(anything.right, 150);
}

TEST(GdiDrawText, LinesStackFromTheTop) {
  TestCanvas canvas(200, 100);
  RECT rect{0, 0, 200, 100};
  const int height = DrawTextA(canvas.Dc(), "one\ntwo", -1, &rect, DT_CENTER);
  SIZE extent{};
  // Any text gives the line height, as it depends on the font alone.
  GetTextExtentPoint32A(canvas.Dc(), "x", 1, &extent);
  EXPECT_EQ(height, 2 * extent.cy);
  const RECT cells = CellBounds(canvas, 0x00FFFFFF);
  EXPECT_EQ(cells.top, 0);
  EXPECT_EQ(cells.bottom, 2 * extent.cy);
}

}  // namespace
