// The correctly rounded single-precision quotient.
#include "arithmetic/single_precision.h"

#include <limits>

float SingleQuotient(double numerator, double denominator) {
  const float rounded = static_cast<float>(numerator / denominator);
  if (!std::isfinite(rounded) || denominator == 0.0) return rounded;
  // The exact quotient lies on the side of the halfway point to the next
  // float given by the sign of numerator - halfway * denominator, which one
  // fused multiply-add computes with a single rounding (the sign survives).
  const double exact = numerator / denominator;
  const float towards = exact > rounded ? std::numeric_limits<float>::infinity()
                                        : -std::numeric_limits<float>::infinity();
  const float neighbour = std::nextafter(rounded, towards);
  if (neighbour == rounded || !std::isfinite(neighbour)) return rounded;
  const double halfway = (static_cast<double>(rounded) + static_cast<double>(neighbour)) / 2.0;
  const double residue = std::fma(-halfway, denominator, numerator) * (denominator < 0.0 ? -1.0 : 1.0);
  const bool beyondHalfway = neighbour > rounded ? residue > 0.0 : residue < 0.0;
  if (beyondHalfway) return neighbour;
  return rounded;
}
