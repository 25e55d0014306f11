// Bounded text copies and conversion: every output ends inside its size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/text_convert.h"

namespace {

std::u16string Units(const WCHAR* text) { return std::u16string(text); }

TEST(TextConvert, AnsiToWideConvertsWholeTexts) {
  WCHAR out[8];
  EXPECT_EQ(AnsiToWide(out, "bgm\\a.wav", 8), E_FAIL);  // 10 units with the terminator
  EXPECT_EQ(Units(out), u"bgm\\a.w");
  EXPECT_EQ(AnsiToWide(out, "a.wav", 8), S_OK);
  EXPECT_EQ(Units(out), u"a.wav");
  EXPECT_EQ(TextToWide(out, "1234567", 8), S_OK);  // exactly fits
  EXPECT_EQ(Units(out), u"1234567");
}

TEST(TextConvert, TextToWideBytesHalvesTheSizeRoundingDown) {
  WCHAR out[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(TextToWideBytes(out, "abcdef", 7), E_FAIL);
  EXPECT_EQ(Units(out), u"ab");
  EXPECT_EQ(out[3], u'x');  // 7 bytes hold 3 units, no more
  EXPECT_EQ(TextToWideBytes(out, "ab", 6), S_OK);
  EXPECT_EQ(Units(out), u"ab");
}

// Narrow names are the file system's UTF-8: sizes count UTF-16 units, so a
// letter of two bytes takes one unit.
TEST(TextConvert, FileSystemNamesWidenToTheirLetters) {
  WCHAR out[5];
  EXPECT_EQ(TextToWideBytes(out, "caf\xC3\xA9", sizeof out), S_OK);
  EXPECT_EQ(Units(out), u"caf\u00E9");
  EXPECT_EQ(AnsiToWide(out, "\xE6\x9B\xB2\xE6\x9B\xB2\xE6\x9B\xB2\xE6\x9B\xB2\xE6\x9B\xB2", 5), E_FAIL);
  EXPECT_EQ(Units(out), u"\u66F2\u66F2\u66F2\u66F2");
}

TEST(TextConvert, BadArgumentsAreRefused) {
  WCHAR wide[4];
  char narrow[4];
  EXPECT_EQ(AnsiToWide(nullptr, "a", 4), E_INVALIDARG);
  EXPECT_EQ(AnsiToWide(wide, nullptr, 4), E_INVALIDARG);
  EXPECT_EQ(TextToWide(wide, "a", 0), E_INVALIDARG);
  EXPECT_EQ(TextToWideBytes(wide, "a", 1), E_INVALIDARG);
  EXPECT_EQ(CopyBounded(narrow, nullptr, 4), E_INVALIDARG);
  EXPECT_EQ(CopyBounded(narrow, "a", 0), E_INVALIDARG);
}

TEST(TextConvert, CopyBoundedTruncatesAndZeroFills) {
  char out[6];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(CopyBounded(out, "abc", 3), S_OK);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(out[3], 'x');
  EXPECT_EQ(CopyBounded(out, "ab", 6), S_OK);
  EXPECT_EQ(std::string(out, 6), std::string("ab\0\0\0\0", 6));
}

}  // namespace
