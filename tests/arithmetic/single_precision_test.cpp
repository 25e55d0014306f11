// The single-precision helpers: the constants and the rounding of results
// computed in double precision.
#include <gtest/gtest.h>

#include <cmath>

#include "arithmetic/single_precision.h"

namespace {

TEST(SinglePrecision, PiIsTheNearestFloat) {
  EXPECT_EQ(SinglePi, static_cast<float>(M_PI));
  EXPECT_EQ(SingleTwoPi, 2.0f * SinglePi);
  EXPECT_GT(static_cast<double>(SinglePi), M_PI);  // the float lies just above pi
}

TEST(SinglePrecision, FunctionsRoundTheDoubleResult) {
  EXPECT_EQ(SingleSin(SinglePi), static_cast<float>(std::sin(static_cast<double>(SinglePi))));
  EXPECT_LT(SingleSin(SinglePi), 0.0f);  // sin of the float pi is a tiny negative number, not 0
  EXPECT_EQ(SingleCos(0.0f), 1.0f);
  EXPECT_EQ(SingleAcos(-1.0f), SinglePi);
  EXPECT_EQ(SingleAtan2(1.0f, 0.0f), SinglePi / 2.0f);
  EXPECT_EQ(SingleSqrt(2.0f), std::sqrt(2.0f));
  EXPECT_EQ(RoundToSingle(0.1), 0.1f);
}

TEST(SinglePrecision, QuotientMatchesFloatDivisionOfFloats) {
  const float cases[][2] = {{1, 3}, {2, 7}, {-5, 9}, {1e7f, 3}, {123456789.0f, 1e7f}, {1, -3}};
  for (const auto& c : cases) EXPECT_EQ(SingleQuotient(c[0], c[1]), c[0] / c[1]) << c[0] << " / " << c[1];
  EXPECT_EQ(SingleQuotient(4000000000.0, 1e7), 400.0f);
  EXPECT_TRUE(std::isinf(SingleQuotient(1, 0)));
}

// A quotient just below a halfway point between two floats that rounds to
// that halfway point in double precision: a plain cast then takes the even
// float above, while one rounding gives the float below.
TEST(SinglePrecision, QuotientRoundsOnceNotTwice) {
  const double denominator = 1.0 + std::ldexp(1.0, -52);
  const double numerator = 1.0 + 3.0 * std::ldexp(1.0, -24) + std::ldexp(1.0, -52);
  const float below = 1.0f + std::ldexp(1.0f, -23);
  ASSERT_EQ(static_cast<float>(numerator / denominator), 1.0f + std::ldexp(1.0f, -22));
  EXPECT_EQ(SingleQuotient(numerator, denominator), below);
  EXPECT_EQ(SingleQuotient(-numerator, denominator), -below);
  EXPECT_EQ(SingleQuotient(numerator, -denominator), -below);
}

}  // namespace
