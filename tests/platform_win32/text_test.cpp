// Single-byte text to UTF-16: one unit per byte, exact sizes, no truncation.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(MultiByteToWideChar, EveryByteBecomesTheSameUnit) {
  const char in[] = "a\\b\x80\xE9\xFF";
  WCHAR out[16];
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, in, -1, out, 16), 7);
  const WCHAR expected[] = {u'a', u'\\', u'b', 0x80, 0xE9, 0xFF, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(MultiByteToWideChar, CountsFitsExactlyAndRefusesToTruncate) {
  WCHAR out[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, out, 4), 4);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", 2, out, 4), 2);  // an explicit length has no terminator
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(IsDBCSLeadByte, NoByteLeadsADoubleByteCharacter) {
  for (int b = 0; b < 256; ++b) EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b)));
}

}  // namespace
