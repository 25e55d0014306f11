// The random sequence: its recurrence, its range and the process-wide seed.
#include <gtest/gtest.h>

#include "world/random.h"

namespace {

TEST(RandomSequence, SeedOneGivesTheGeneratorsKnownOpening) {
  RandomSequence sequence(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}) EXPECT_EQ(sequence.Next(), expected);
}

TEST(RandomSequence, StaysInRangeAcrossTheStateWrap) {
  RandomSequence sequence(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    const int value = sequence.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, RandomSequence::RandomMax);
  }
}

// Each test runs in its own process, so this is the first use of the
// process-wide sequence.
TEST(NextRandom, StartsFromSeedOneAndContinues) {
  RandomSequence reference(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(NextRandom(), reference.Next());
}

}  // namespace
