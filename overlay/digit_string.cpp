// Digit strings in the glyph coding.
#include "overlay/digit_string.h"

#include <limits>

namespace {

// Turns numbers into glyph-coded digits, filled from the right: 1234 in three places keeps 234.
constexpr char GlyphOfZero = 55;

}  // namespace

std::string DigitString(uint32_t value, int places) {
  std::string text(static_cast<size_t>(places > 0 ? places : 0), GlyphOfZero);
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = static_cast<char>(GlyphOfZero + value % 10);
    value /= 10;
  }
  return text;
}

uint32_t WholeNumber(float value) {
  // Written as a negation so that NaN also gives 0.
  if (!(value > 0.0f)) {
    return 0;
  }
  // From 2^32 up the cast would be undefined.
  if (value >= 4294967296.0f) {
    return std::numeric_limits<uint32_t>::max();
  }
  return static_cast<uint32_t>(value);
}
