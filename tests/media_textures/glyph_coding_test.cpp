// The glyph coding: which cell of the 10 by 8 grid each byte draws.
#include <gtest/gtest.h>

#include <cmath>

#include "media/glyph_text.h"

namespace {

struct Coded {
  char character;
  WORD index;
};

TEST(GlyphCoding, TheGamesCharactersLandOnTheirCells) {
  const Coded table[] = {
      {char(55), 0}, {char(64), 9},  {'A', 10}, {'B', 11}, {'Z', 35}, {'^', 39},
      {'a', 42},     {'z', 67},      {'{', 68}, {'}', 70}, {'~', 71},
  };
  for (const Coded& coded : table) EXPECT_EQ(GlyphIndex(coded.character), coded.index) << coded.character;
}

// A space wraps in the 16-bit index to a far row; the texture's wrap
// addressing folds its v range back onto row 7, column 3.
TEST(GlyphCoding, ASpaceWrapsOntoColumnThreeOfTheLastRow) {
  const WORD glyph = GlyphIndex(' ');
  EXPECT_EQ(glyph, 65513);
  EXPECT_EQ(glyph % 10, 3);
  const float top = static_cast<float>(glyph / 10) * 0.125f;
  const float bottom = static_cast<float>(glyph / 10 + 1) * 0.125f;
  EXPECT_EQ(top, 818.875f);
  EXPECT_EQ(bottom, 819.0f);
  EXPECT_EQ(std::floor((top - std::floor(top)) / 0.125f), 7.0f);
}

TEST(GlyphCoding, BytesAboveTheSignedRangeWrapToo) {
  EXPECT_EQ(GlyphIndex(char(200)), static_cast<WORD>(-56 - 55));
}

}  // namespace
