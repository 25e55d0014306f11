// Repeatable pseudo-random values for textures and sounds: the same inputs
// always give the same numbers, on every run.
#pragma once

#include <cstdint>

namespace mediagen {

// A well-mixed 32-bit hash of two coordinates and a seed.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Hash scaled to 0..1.
float HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Lattice periods along x and y: the noise repeats after that many lattice steps.
struct Period {
  int x, y;
};

// Smooth value noise in 0..1 on a lattice that repeats (tiles seamlessly).
float TiledNoise(float x, float y, Period period, std::uint32_t seed);
// Several octaves of TiledNoise, each twice as fine; 0..1.
float TiledFractal(float x, float y, Period period, int octaves, std::uint32_t seed);

// A small generator for sequences (sound noise, scattering).
class Random {
 public:
  explicit Random(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
  // 0..1.
  float Unit();
  // -1..1.
  float Signed() { return Unit() * 2 - 1; }

 private:
  std::uint32_t state;
};

}  // namespace mediagen
