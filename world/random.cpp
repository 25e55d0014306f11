// The process-wide random sequence.
#include "world/random.h"

int RandomSequence::Next() {
  state = state * 214013u + 2531011u;  // wraps modulo 2^32, as unsigned arithmetic does
  return static_cast<int>((state >> 16) & RandomMax);
}

int NextRandom() {
  static RandomSequence sequence(1);
  return sequence.Next();
}
