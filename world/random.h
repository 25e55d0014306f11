// The game's one random sequence: a linear congruential generator seeded
// with 1 and never reseeded. It picks only voices, spark directions and the
// rare item picture, so nothing that decides play depends on it.
#pragma once

#include <cstdint>

// One generator: state = state * 214013 + 2531011, each number bits 16 to 30.
class RandomSequence {
 public:
  explicit RandomSequence(std::uint32_t seed) : state(seed) {}

  // The next number, 0 to RandomMax.
  int Next();

  static constexpr int RandomMax = 0x7FFF;

 private:
  std::uint32_t state;
};

// The next number of the process-wide sequence, 0 to RandomSequence::RandomMax.
int NextRandom();
