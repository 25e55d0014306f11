// The glyph sheet's rules: texture sizes, margins, packing and texels.
#include <gtest/gtest.h>

#include "media/glyph_sheet.h"

namespace {

TEST(FontTextureSize, GrowsWithThePointSize) {
  const std::pair<UINT, UINT> cases[] = {{1, 256},   {12, 256},  {15, 256},  {16, 512},  {30, 512},
                                         {31, 1024}, {60, 1024}, {61, 2048}, {200, 2048}};
  for (const auto& [points, size] : cases) EXPECT_EQ(FontTextureSize(points), size) << points << " points";
}

TEST(GlyphMargin, IsThreeTenthsOfTheCellRoundedUpInSinglePrecision) {
  // The constant 0.3f is a shade above three tenths: multiples of 10 get one texel more.
  const std::pair<LONG, UINT> cases[] = {{10, 4}, {19, 6}, {18, 6}, {20, 7}, {23, 7}, {46, 14}, {0, 0}};
  for (const auto& [height, margin] : cases) EXPECT_EQ(GlyphMargin(height), margin) << "height " << height;
}

TEST(CoverageTexel, IsWhiteWithTheBluesTopBitsAsAlpha) {
  const std::pair<DWORD, WORD> cases[] = {
      {0x00000000, 0x0000}, {0x0000000F, 0x0000}, {0x00000010, 0x1FFF}, {0x00FFFF80, 0x8FFF},
      {0x000000FF, 0xFFFF}, {0x00FF0000, 0x0000},  // only the blue channel counts
  };
  for (const auto& [pixel, texel] : cases) EXPECT_EQ(CoverageTexel(pixel), texel) << std::hex << pixel;
}

TEST(GlyphPen, PlacesCellsWithAMarginEachSideAndWrapsBelowTheRow) {
  GlyphPen pen(64, 2);
  EXPECT_EQ(pen.X(), 2u);
  // A 10-wide glyph at x 2: its cell runs from 0 to 14 texels.
  GlyphCoords cell = pen.Place(10, 12);
  EXPECT_FLOAT_EQ(cell.left, 0.0f);
  EXPECT_FLOAT_EQ(cell.top, 0.0f);
  EXPECT_FLOAT_EQ(cell.right, 14.0f / 64);
  EXPECT_FLOAT_EQ(cell.bottom, 12.0f / 64);
  pen.Advance(10);
  EXPECT_EQ(pen.X(), 16u);
  // Exactly reaching the right edge still fits: 16 + 46 + 2 = 64.
  cell = pen.Place(46, 12);
  EXPECT_EQ(pen.Y(), 0u);
  EXPECT_FLOAT_EQ(cell.right, 1.0f);
  pen.Advance(46);
  // One texel more starts a row one texel below the cell height.
  cell = pen.Place(1, 12);
  EXPECT_EQ(pen.X(), 2u);
  EXPECT_EQ(pen.Y(), 13u);
  EXPECT_FLOAT_EQ(cell.left, 0.0f);
  EXPECT_FLOAT_EQ(cell.top, 13.0f / 64);
  EXPECT_FLOAT_EQ(cell.bottom, 25.0f / 64);
}

TEST(GlyphSheet, DrawsEveryPrintableCharacterInsideItsCell) {
  GlyphSheet sheet;
  ASSERT_EQ(sheet.Open(256), S_OK);
  EXPECT_EQ(sheet.DotsPerInch(), 96);
  ASSERT_EQ(sheet.UseFont(-16, FW_BOLD, false, "Arial"), S_OK);
  GlyphCoords cells[95];
  const UINT margin = sheet.DrawCharacters(cells);
  EXPECT_EQ(margin, 6u);  // an 18-texel cell
  // Ink lies only inside cells; overhanging glyphs reach into the margins.
  std::vector<bool> inCell(256 * 256, false);
  for (const GlyphCoords& cell : cells) {
    for (auto y = static_cast<UINT>(cell.top * 256); y < static_cast<UINT>(cell.bottom * 256); ++y) {
      for (auto x = static_cast<UINT>(cell.left * 256); x < static_cast<UINT>(cell.right * 256); ++x) {
        inCell[y * 256 + x] = true;
      }
    }
  }
  int inked = 0;
  for (UINT y = 0; y < 256; ++y) {
    for (UINT x = 0; x < 256; ++x) {
      const DWORD pixel = sheet.Pixel(x, y);
      if (pixel == 0) continue;
      ++inked;
      EXPECT_EQ(pixel, (pixel & 0xFF) * 0x010101u) << "grey only";
      EXPECT_TRUE(inCell[y * 256 + x]) << "ink outside a cell at " << x << "," << y;
    }
  }
  EXPECT_GT(inked, 1000);
}

}  // namespace
