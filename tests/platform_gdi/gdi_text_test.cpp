// Fonts, text extents and ExtTextOutA on a memory bitmap.
#include <gtest/gtest.h>
#include <windows.h>
#include <wingdi.h>

#include <set>

#include "tests/platform_gdi/gdi_test_canvas.h"

namespace {

using gdi_test::CreateGameFont;
using gdi_test::InkBounds;
using gdi_test::TestCanvas;

// Measures with whichever font is selected at the time, so UseFont has to come first. A failed
// call records a test failure and hands back the zeroed size, and the caller's comparison then
// runs against 0.
SIZE Extent(HDC dc, const char* text) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size));
  return size;
}

TEST(GdiFont, ArialCellsFollowTheFacesWindowsMetrics) {
  // Arial's ascent and descent span 2288 of its 2048 units per em.
  struct Case {
    int height;
    LONG cell;
  };
  // A negative height asks for pixels per em and the cell is scaled from it: 16 * 2288 / 2048 =
  // 17.875, which rounds to 18, and 8 gives 8.94, so 9. A positive height asks for the cell
  // itself, so 18 stays 18.
  const Case cases[] = {{-16, 18}, {-32, 36}, {-8, 9}, {18, 18}, {40, 40}};
  for (const Case& c : cases) {
    TestCanvas canvas(8, 8);
    canvas.UseFont(CreateGameFont(c.height));
    EXPECT_EQ(Extent(canvas.Dc(), " ").cy, c.cell) << "height " << c.height;
    // The height belongs to the font and not to the characters, so an empty string still has a
    // full cell height.
    EXPECT_EQ(Extent(canvas.Dc(), "").cy, c.cell);
  }
}

TEST(GdiFont, AdvancesAreArialsInWholePixels) {
  TestCanvas canvas(8, 8);
  canvas.UseFont(CreateGameFont(-2048 / 16));  // 128 pixels per em: 16 units a pixel
  // Arial bold advances: space 569, "W" 1933, "i" 569 units.
  EXPECT_NEAR(Extent(canvas.Dc(), " ").cx, 569 / 16.0, 1.0);
  // 1933 / 16 is about 120.8, so the tolerance of one pixel takes either 120 or 121 and does not
  // tie the test to one way of rounding.
  EXPECT_NEAR(Extent(canvas.Dc(), "W").cx, 1933 / 16.0, 1.0);
  EXPECT_NEAR(Extent(canvas.Dc(), "i").cx, 569 / 16.0, 1.0);
  // A run is the sum of its characters: no kerning.
  EXPECT_EQ(Extent(canvas.Dc(), "AVAV").cx, 2 * (Extent(canvas.Dc(), "A").cx + Extent(canvas.Dc(), "V").cx));
}

TEST(GdiFont, BoldIsWiderThanRegularAndUnknownFacesFallBack) {
  TestCanvas canvas(8, 8);
  // Both measurements use the same string and height, so the weight alone can account for the
  // difference.
  canvas.UseFont(CreateGameFont(-16, FW_NORMAL));
  const LONG regular = Extent(canvas.Dc(), "Loading... Please wait").cx;
  canvas.UseFont(CreateGameFont(-16, FW_BOLD));
  const LONG bold = Extent(canvas.Dc(), "Loading... Please wait").cx;
  EXPECT_GT(bold, regular);
  HFONT fallback = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "No Such Face At All");
  ASSERT_NE(fallback, nullptr);
  // A handle alone would not show that the substitute face has glyphs; a width above 0 does.
  canvas.UseFont(fallback);
  EXPECT_GT(Extent(canvas.Dc(), "abc").cx, 0);
}

// Each call has one thing wrong: text turned by 900 tenths of a degree, a forced character width
// of 5, and a weight one above the top of the 0 to 1000 range.
TEST(GdiFont, RefusesRotatedAndNarrowedFonts) {
  EXPECT_EQ(CreateFontA(-16, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), nullptr);
  EXPECT_EQ(CreateFontA(-16, 5, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), nullptr);
  EXPECT_EQ(CreateFontA(-16, 0, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), nullptr);
}

TEST(GdiTextOut, WhiteOnBlackPaintsTheCellAndAntiAliasedInk) {
  TestCanvas canvas(64, 32);
  canvas.UseFont(CreateGameFont());
  HDC dc = canvas.Dc();
  SetTextColor(dc, 0x00FFFFFF);
  // COLORREF keeps blue in its third byte, while the bitmap's pixels keep it in the lowest.
  // Masking a pixel with 0xFF therefore gives 64 for bare background, 255 for full ink and 0 for
  // untouched canvas.
  SetBkColor(dc, RGB(0, 0, 64));  // a visible cell
  SetTextAlign(dc, 0);
  const SIZE cell = Extent(dc, "W");
  ASSERT_TRUE(ExtTextOutA(dc, 10, 5, ETO_OPAQUE, nullptr, "W", 1, nullptr));
  canvas.SavePng("gdi_text_out.png");
  std::set<std::uint32_t> blues;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const bool inCell = x >= 10 && x < 10 + cell.cx && y >= 5 && y < 5 + cell.cy;
      if (!inCell) {
        // Only ink overhanging the cell, white over black, lands outside it.
        const std::uint32_t pixel = canvas.Pixel(x, y);
        // Multiplying copies the low byte into all three channels: 0x80 becomes 0x808080. Greys
        // and black pass, while a cell pixel that strayed outside, 0x000040, would be compared
        // with 0x404040 and fail.
        EXPECT_EQ(pixel, (pixel & 0xFF) * 0x010101u) << x << "," << y;
        continue;
      }
      blues.insert(canvas.Pixel(x, y) & 0xFF);
    }
  }
  // Background, full ink and the grey steps of anti-aliasing between them.
  EXPECT_TRUE(blues.count(64));
  EXPECT_TRUE(blues.count(255));
  // Seven or more values means at least five besides the background and full ink.
  EXPECT_GT(blues.size(), 6u);
}

TEST(GdiTextOut, NonAntiAliasedInkHasNoGreySteps) {
  TestCanvas canvas(64, 32);
  canvas.UseFont(CreateGameFont(-16, FW_BOLD, NONANTIALIASED_QUALITY));
  SetTextColor(canvas.Dc(), 0x00FFFFFF);
  SetBkColor(canvas.Dc(), 0);
  ExtTextOutA(canvas.Dc(), 2, 2, ETO_OPAQUE, nullptr, "Wg", 2, nullptr);
  std::set<std::uint32_t> values;
  for (int i = 0; i < 64 * 32; ++i) values.insert(canvas.Bits()[i]);
  // Comparing whole sets works both ways: one grey pixel fails it, and so does a bitmap that
  // stayed blank or was filled completely.
  EXPECT_EQ(values, (std::set<std::uint32_t>{0x000000, 0xFFFFFF}));
}

TEST(GdiTextOut, AlignmentMovesTheCellAroundTheReferencePoint) {
  struct Case {
    UINT align;
    int halfWidths;  // the cell's left edge from x, in half cell widths
    bool baseline;
  };
  const Case cases[] = {{TA_LEFT | TA_TOP, 0, false}, {TA_RIGHT | TA_TOP, -2, false}, {TA_CENTER | TA_TOP, -1, false},
                        {TA_LEFT | TA_BASELINE, 0, true}};
  for (const Case& c : cases) {
    // A fresh canvas for each case keeps the previous cell out of the measured bounds.
    TestCanvas canvas(80, 60);
    canvas.UseFont(CreateGameFont());
    HDC dc = canvas.Dc();
    // Against the black canvas a blue background makes the whole cell count as painted, so the
    // bounds are those of the cell and not of the letters.
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextAlign(dc, c.align);
    const SIZE cell = Extent(dc, "MM");
    ExtTextOutA(dc, 40, 30, 0, nullptr, "MM", 2, nullptr);
    const RECT painted = InkBounds(80, 60, [&](int x, int y) { return canvas.Pixel(x, y) != 0; });
    // The product is taken before the division. For a cell 27 wide, TA_RIGHT gives 40 - 54 / 2 =
    // 13 and TA_CENTER gives 40 - 27 / 2 = 27, the half pixel being dropped.
    EXPECT_EQ(painted.left, 40 + c.halfWidths * cell.cx / 2) << "align " << c.align;
    EXPECT_EQ(painted.right - painted.left, cell.cx);
    EXPECT_EQ(painted.bottom - painted.top, cell.cy);
    if (c.baseline) {
      // More of the cell lies above the baseline than below it, so its top is over half a cell
      // above y.
      EXPECT_LT(painted.top, 30 - cell.cy / 2);
    } else {
      EXPECT_EQ(painted.top, 30);
    }
  }
}

TEST(GdiTextOut, TransparentModeLeavesTheBackgroundAndClippingCuts) {
  TestCanvas canvas(64, 32);
  canvas.UseFont(CreateGameFont());
  HDC dc = canvas.Dc();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, 0x00FFFFFF);
  // Transparent mode must ignore this colour; it is set so that a wrongly filled cell would show
  // up as pure blue in the last loop.
  SetBkColor(dc, RGB(0, 0, 255));
  const RECT clip{0, 0, 12, 32};
  ExtTextOutA(dc, 4, 4, ETO_CLIPPED, &clip, "WWW", 3, nullptr);
  const RECT ink = InkBounds(64, 32, [&](int x, int y) { return canvas.Pixel(x, y) != 0; });
  EXPECT_GE(ink.left, 4);
  // The right bound is exclusive: the last lit column is 11, just inside the clip, though three
  // letters starting at 4 would run well past it.
  EXPECT_EQ(ink.right, 12);
  for (int i = 0; i < 64 * 32; ++i) EXPECT_NE(canvas.Bits()[i], 0x0000FFu);
}

TEST(GdiTextOut, UnderlineRunsBelowTheBaselineAcrossTheText) {
  // The three flags after the weight are italic, underline and strikeout; only the middle one is
  // set.
  HFONT underlined = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, "Arial");
  TestCanvas canvas(64, 32);
  canvas.UseFont(underlined);
  SetTextColor(canvas.Dc(), 0x00FFFFFF);
  SetBkColor(canvas.Dc(), 0);
  // Dots leave gaps between them, so no row of the letters themselves can be lit from end to end.
  ExtTextOutA(canvas.Dc(), 0, 0, 0, nullptr, "....", 4, nullptr);
  const LONG width = Extent(canvas.Dc(), "....").cx;
  // The dots sit on the baseline (row 15 or so); the underline's row is whole below them.
  bool found = false;
  // The underline's exact row is left open: any of rows 15 to 17 will do, provided every pixel
  // across the measured width is full white.
  for (int y = 15; y < 18 && !found; ++y) {
    int lit = 0;
    for (int x = 0; x < width; ++x) lit += canvas.Pixel(x, y) == 0xFFFFFF;
    found = lit == width;
  }
  EXPECT_TRUE(found);
}

}  // namespace
