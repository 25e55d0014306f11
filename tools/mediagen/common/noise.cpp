// Hash-based noise.
#include "tools/mediagen/common/noise.h"

#include <cmath>

namespace mediagen {

// The noise functions depend on nothing but their arguments, while Random advances its one word of
// state on each Unit call. TiledNoise blends the hashes of four lattice corners and TiledFractal
// sums it over octaves; wrapping the corners before hashing is what makes the result tile.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                    static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // The 24 bits kept fit a float exactly, and both 0 and 1 can occur.
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777215.0f;
}

namespace {

// The remainder of a negative value is negative, hence the second step: -1 with period 4 gives (-1
// + 4) % 4 = 3.
int Wrap(int value, int period) { return ((value % period) + period) % period; }
float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float TiledNoise(float x, float y, Period period, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  auto at = [&](int dx, int dy) { return HashUnit(Wrap(x0 + dx, period.x), Wrap(y0 + dy, period.y), seed); };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return top + (bottom - top) * fy;
}

float TiledFractal(float x, float y, Period period, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += TiledNoise(x, y, period, seed + static_cast<std::uint32_t>(octave)) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so all octaves repeat over the same stretch.
    period = {period.x * 2, period.y * 2};
    weight *= 0.5f;
  }
  return sum / total;
}

float Random::Unit() {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / 16777215.0f;
}

}  // namespace mediagen
