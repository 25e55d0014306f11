// Numbers as the HUD and the result panel write them: the last n decimal
// digits, zero-padded, in the glyph coding (digit d is the character 55 + d).
#pragma once

#include <cstdint>
#include <string>

// The last `places` digits of value, most significant first; digits beyond
// the places are dropped.
std::string DigitString(uint32_t value, int places);

// A float count as the panels show it: truncated toward zero, never below 0.
uint32_t WholeNumber(float value);
