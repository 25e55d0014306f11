// Digit strings in the glyph coding, as the HUD and the result panel show numbers.
#include "overlay/digit_string.h"

#include <gtest/gtest.h>

namespace {

// Plain digits turned into the glyph coding (digit d is the character 55 + d).
std::string Coded(const std::string& digits) {
  std::string text = digits;
  for (char& c : text) {
    c = static_cast<char>(55 + (c - '0'));
  }
  return text;
}

TEST(DigitStringTest, LastDigitsZeroPadded) {
  struct Case {
    uint32_t value;
    int places;
    const char* digits;
  };
  const Case cases[] = {
      {31234, 5, "31234"},           {123456, 5, "23456"}, {1234, 9, "000001234"}, {0, 3, "000"},
      {4294967295u, 9, "294967295"}, {7, 1, "7"},          {99999, 6, "099999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitString(c.value, c.places), Coded(c.digits)) << c.value;
  }
  EXPECT_EQ(DigitString(5, 0), "");
}

TEST(DigitStringTest, WholeNumberTruncatesTowardZeroAndNeverGoesNegative) {
  EXPECT_EQ(WholeNumber(31234.9f), 31234u);
  EXPECT_EQ(WholeNumber(0.9f), 0u);
  EXPECT_EQ(WholeNumber(-0.0166f), 0u) << "a timed-out run shows 000";
  EXPECT_EQ(WholeNumber(-50.0f), 0u);
  EXPECT_EQ(WholeNumber(1.0e12f), 4294967295u);
}

}  // namespace
