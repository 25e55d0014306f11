// Course floors: packed earth, stone paving, grass and falling water. Each
// tiles seamlessly and is fully opaque, as the floors are drawn under a
// high alpha reference.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/common/noise.h"
#include "tools/mediagen/textures/texture_painters.h"

namespace mediagen {
namespace {

constexpr int Side = 128;

Image Opaque(const std::function<Color(float, float)>& shader) {
  Image image(Side, Side);
  image.Generate([&](float x, float y) {
    Color c = shader(x, y);
    c.a = 1;
    return c;
  });
  return image;
}

}  // namespace

Image PaintPath() {
  return Opaque([](float x, float y) {
    const float soil = TiledFractal(x / 16, y / 16, {8, 8}, 4, 3);
    const float grit = HashUnit(static_cast<int>(x), static_cast<int>(y), 5);
    Color c = Mix(Rgb(0x8A7250), Rgb(0xB49A70), soil);
    if (grit > 0.93f) c = Mix(c, Rgb(0xD8C8A8), 0.6f);
    return Scale(c, 0.9f + 0.2f * TiledNoise(x / 4, y / 4, {32, 32}, 9));
  });
}

Image PaintPaving() {
  return Opaque([](float x, float y) {
    // Rows of stones in a running bond, four rows and a row's offset of half a stone.
    const int row = static_cast<int>(y / 32);
    const float shifted = x + (row % 2 == 0 ? 0.0f : 21.33f);
    const int column = static_cast<int>(std::floor(shifted / 42.67f));
    const float u = std::fmod(shifted, 42.67f), v = std::fmod(y, 32.0f);
    const float joint = std::min({u, 42.67f - u, v, 32.0f - v});
    const float tone = HashUnit(column % 3, row, 11);
    Color stone = Mix(Rgb(0x8C8C88), Rgb(0xB0ACA4), tone);
    stone = Scale(stone, 0.85f + 0.25f * TiledFractal(x / 8, y / 8, {16, 16}, 3, 12));
    const float mortar = std::clamp((joint - 1.0f) / 2.0f, 0.0f, 1.0f);
    return Mix(Rgb(0x4A4840), stone, mortar);
  });
}

Image PaintGrass() {
  return Opaque([](float x, float y) {
    const float patch = TiledFractal(x / 32, y / 32, {4, 4}, 3, 21);
    const float blade = TiledNoise(x / 2, y / 8, {64, 16}, 22);
    Color c = Mix(Rgb(0x3E7A2C), Rgb(0x74A83E), patch);
    return Scale(c, 0.75f + 0.45f * blade);
  });
}

Image PaintWater() {
  // Streaks run along u (the direction the course scrolls the texture), broken up along u too.
  return Opaque([](float x, float y) {
    const float streak = TiledFractal(x / 32, y / 4, {4, 32}, 3, 31);
    const float foam = std::clamp((TiledFractal(x / 16, y / 8, {8, 16}, 2, 32) - 0.6f) * 4, 0.0f, 1.0f);
    const Color c = Mix(Rgb(0x2A6A9A), Rgb(0x78B8E0), streak);
    return Mix(c, Rgb(0xF0F8FF), foam * 0.8f);
  });
}

}  // namespace mediagen
