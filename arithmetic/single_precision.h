// The game's arithmetic is single precision throughout: every sum, product
// and quotient is a 32-bit float, and results that the standard library hands
// back in double precision (sines, arc cosines, a score over a constant) are
// rounded to single precision at once. These are the only helpers for it.
#pragma once

#include <cmath>

// Pi and 2 pi as the single-precision values that angle wraps compare with.
inline constexpr float SinglePi = 3.1415927f;
inline constexpr float SingleTwoPi = 6.2831855f;

// A value computed in double precision, rounded to single precision.
inline float RoundToSingle(double value) { return static_cast<float>(value); }

inline float SingleSin(float angle) { return RoundToSingle(std::sin(static_cast<double>(angle))); }
inline float SingleCos(float angle) { return RoundToSingle(std::cos(static_cast<double>(angle))); }
inline float SingleAcos(float cosine) { return RoundToSingle(std::acos(static_cast<double>(cosine))); }
inline float SingleAtan2(float y, float x) {
  return RoundToSingle(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float SingleSqrt(float value) { return std::sqrt(value); }

// numerator / denominator rounded once to single precision, as a division
// done at single precision would give it, even for operands that are not
// themselves floats (a 32-bit score). A quotient first rounded to double and
// then to float can land on the wrong side of a halfway point, so the
// halfway point is tested exactly.
float SingleQuotient(double numerator, double denominator);
