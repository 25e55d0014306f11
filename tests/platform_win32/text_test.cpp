// Narrow text (UTF-8, the file system's) to UTF-16 and back: every byte
// string survives the round trip, exact sizes, no truncation.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using Units = std::vector<WCHAR>;

// Converts text with the two Win32 calls under CP_ACP, over a table of well-formed and malformed
// byte strings and then at the limits of the buffers. Widen and Narrow each call twice, first
// without a buffer to learn the count and then with exactly that much room, and expect the same
// count again. A byte that isn't part of valid UTF-8 becomes a lone low surrogate, which Narrow
// turns back into that byte.
Units Widen(const std::string& text) {
  const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  Units out(static_cast<size_t>(units));
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), units), units);
  return out;
}

// The text must end in a 0 unit, because a length of -1 reads up to it. The count includes the
// terminator; the 'x' fill shows that the call wrote it, and it is then dropped so the result
// compares with the original string.
std::string Narrow(const Units& text) {
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), 'x');
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.data(), -1, out.data(), bytes, nullptr, nullptr), bytes);
  EXPECT_EQ(out.back(), '\0');
  out.pop_back();
  return out;
}

TEST(NarrowWideText, NamesBecomeTheirCharactersAndComeBackAsTheSameBytes) {
  const struct {
    const char* what;
    std::string narrow;
    Units wide;  // terminator included
  } cases[] = {
      {"plain", "a\\b/c.wav", {u'a', u'\\', u'b', u'/', u'c', u'.', u'w', u'a', u'v', 0}},
      {"two-byte letters", "caf\xC3\xA9", {u'c', u'a', u'f', 0xE9, 0}},
      {"three-byte letters", "\xE6\x9B\xB2", {0x66F2, 0}},
      {"four-byte letter", "\xF0\x9F\x8E\xB5!", {0xD83C, 0xDFB5, u'!', 0}},
      {"a byte of another encoding", "caf\xE9", {u'c', u'a', u'f', 0xDCE9, 0}},
      {"a cut-off sequence", "\xC3", {0xDCC3, 0}},
      {"an overlong form", "\xC0\xAF", {0xDCC0, 0xDCAF, 0}},
      {"an encoded surrogate", "\xED\xA0\x80", {0xDCED, 0xDCA0, 0xDC80, 0}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80, 0}},
      {"a stray continuation", "\x80z\xFF", {0xDC80, u'z', 0xDCFF, 0}},
  };
  // A malformed byte b maps to 0xDC00 + b: 0xE9 gives 0xDCE9 and 0x80 gives 0xDC80. A valid
  // four-byte letter becomes a surrogate pair instead, so F0 9F 8E B5 is the two units D83C DFB5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Units wide = Widen(c.narrow);
    EXPECT_EQ(wide, c.wide);
    EXPECT_EQ(Narrow(wide), c.narrow);
  }
}

TEST(NarrowWideText, CountsFitsExactlyAndRefusesToTruncate) {
  WCHAR out[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, out, 4), 4);
  EXPECT_EQ(out[3], 0);
  // Four letters and the terminator need five units, one more than out has; the result is 0, not a
  // shortened count.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", 2, out, 4), 2);  // an explicit length has no terminator
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Six bytes, three units: the count is in units, not bytes.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xC3\xA9\xC3\xA9\xC3\xA9", 6, out, 3), 3);

  char bytes[4] = {'x', 'x', 'x', 'x'};
  // 0xE9 takes two bytes in UTF-8, 'a' one and the terminator one, which makes the 4 expected
  // below and leaves 3 too few.
  const WCHAR accented[] = {0xE9, u'a', 0};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, accented, -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, accented, -1, bytes, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // Four bytes would be enough here, so the refusal comes from the default-character arguments,
  // not from the size.
  BOOL usedDefault = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, accented, -1, bytes, 4, "?", &usedDefault), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(NarrowWideText, ACharacterThatDoesNotFitIsNotSplit) {
  WCHAR out[3] = {u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\xF0\x9F\x8E\xB5", -1, out, 2), 0);  // room for 'a' and half a pair
  EXPECT_EQ(out[0], u'a');
  EXPECT_EQ(out[1], u'x') << "half of the pair is not written";
  char bytes[3] = {'x', 'x', 'x'};
  // 'a' fills one byte and 0xE9 needs two, so a buffer of 2 has room for only half of it; the
  // second byte must keep its 'x'.
  const WCHAR accented[] = {u'a', 0xE9, 0};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, accented, -1, bytes, 2, nullptr, nullptr), 0);
  EXPECT_EQ(bytes[0], 'a');
  EXPECT_EQ(bytes[1], 'x');
}

TEST(NarrowWideText, LoneSurrogatesThatStandForNoByteBecomeTheReplacementCharacter) {
  // 0xD83C has no low surrogate after it. 0xDC41 would stand for byte 0x41, but that is plain
  // ASCII and never malformed, so both become U+FFFD, the bytes EF BF BD.
  const Units lone = {0xD83C, u'a', 0xDC41, 0};
  EXPECT_EQ(Narrow(lone), "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD");
}

TEST(IsDBCSLeadByte, NoByteLeadsADoubleByteCharacter) {
  for (int b = 0; b < 256; ++b) EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(b)));
}

}  // namespace
