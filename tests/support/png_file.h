// Writes 0xAARRGGBB pixels as a PNG, so that test pictures can be looked at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karnoby_test {

// Rows top first; false when the file cannot be written. With `keepAlpha`
// false the picture is saved opaque (what the screen shows).
bool WritePng(const std::string& path, unsigned width, unsigned height, const std::vector<std::uint32_t>& argb,
              bool keepAlpha = false);

}  // namespace karnoby_test
