// Sprites that the game draws additively or as shadows, and the shot charm.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/common/math3d.h"
#include "tools/mediagen/common/noise.h"
#include "tools/mediagen/textures/texture_painters.h"

namespace mediagen {
namespace {

// A round glow: a white-hot core fading through `rim` to transparent black.
Image RoundGlow(int side, Color rim, float coreSize) {
  Image image(side, side);
  const float centre = static_cast<float>(side) / 2;
  image.Generate([&](float x, float y) {
    // Dividing by one less than half the side ends the glow a pixel inside the edge: at side 64 it
    // reaches zero 31 from the centre.
    const float r = std::hypot(x - centre, y - centre) / (centre - 1);
    if (r >= 1) return Color{0, 0, 0, 0};
    const float glow = std::pow(1 - r, 1.2f);
    // The white share is 1 at the centre and 0 from r = coreSize outwards; with 0.3, r = 0.15 is
    // half white.
    const float core = std::clamp((coreSize - r) / coreSize, 0.0f, 1.0f);
    const Color c = Mix(Scale(rim, glow), Color{1, 1, 1, 1}, core);
    return Color{c.r, c.g, c.b, std::clamp(glow * 1.4f, 0.0f, 1.0f)};
  });
  return image;
}

// One explosion frame at time t (0 to 1) in a 64 x 64 box, mirror-symmetric.
Color ExplosionTexel(float x, float y, float t) {
  // Folding x about the middle gives both halves the same noise, which makes the frame symmetric.
  const float dx = std::fabs(x - 32), dy = y - 32;
  const float r = std::hypot(dx, dy);
  // The square root makes the blast grow fastest at the start: radius 8 at t = 0, 18 at 0.25 and
  // 28 at 1.
  const float radius = 8 + 20 * std::sqrt(t);
  const float swirl = TiledFractal(dx / 6 + t * 3, (dy + 40) / 6, {64, 64}, 3, 17);
  const float edge = radius * (0.8f + 0.35f * swirl);
  // The cut at 29 keeps a ragged edge off the cell's sides, where the next frame of the strip
  // begins.
  if (r >= edge || r > 29) return {0, 0, 0, 0};
  const float depth = 1 - r / edge;
  const float heat = std::clamp(depth * (1.5f - t) * 2.2f, 0.0f, 1.0f);
  // Two ramps joined at heat 0.5: dark red to orange below it, orange to pale yellow above. Heat
  // 0.75 lies halfway along the second.
  const Color fire = Mix(Mix(Rgb(0xA02000), Rgb(0xFF8020), std::min(heat * 2, 1.0f)), Rgb(0xFFF0C0),
                         std::clamp(heat * 2 - 1, 0.0f, 1.0f));
  // Colour and alpha share this factor. Age alone brings it down to 0.1 in the last frame, and it
  // also falls to zero at the ragged edge.
  const float fade = (1 - t * t * 0.9f) * std::clamp(depth * 3, 0.0f, 1.0f);
  return {fire.r * fade, fire.g * fade, fire.b * fade, fade};
}

}  // namespace

Image PaintShot() {
  Image image(32, 64);
  image.Paint(Polygon({16, 1, 29, 12, 27, 62, 5, 62, 3, 12}), Rgb(0xF4EEDC));
  image.Paint(Box(9, 20, 23, 24), Rgb(0xC0202A));
  image.Paint(Capsule(16, 28, 16, 52, 2.2f), Rgb(0xC0202A));
  image.Paint(Disc(16, 13, 4), Rgb(0xC0202A));
  image.BinaryAlpha();
  return image;
}

Image PaintExplosions() {
  constexpr int Frames = 16, Side = 64;
  Image strip(Frames * Side, Side);
  for (int frame = 0; frame < Frames; ++frame) {
    // Dividing by 15 rather than 16 lets the last frame reach t = 1 exactly.
    const float t = static_cast<float>(frame) / (Frames - 1);
    Image cell(Side, Side);
    cell.Generate([&](float x, float y) { return ExplosionTexel(x, y, t); });
    strip.Place(cell, frame * Side, 0);
  }
  return strip;
}

Image PaintBullet() { return RoundGlow(64, Rgb(0xFF2060), 0.3f); }

Image PaintPhoton() { return RoundGlow(64, Rgb(0xFFD040), 0.45f); }

Image PaintShadow() {
  Image image(64, 64);
  image.Generate([](float x, float y) {
    const float r = std::hypot(x - 32, y - 32) / 31;
    // The product starts at 0.78, so the clamp holds a flat 0.65 out to about r = 0.41; beyond r =
    // 1 it turns negative and is clamped to zero.
    return Color{0, 0, 0, std::clamp(0.65f * (1 - r * r) * 1.2f, 0.0f, 0.65f)};
  });
  return image;
}

Image PaintItems() {
  Image image(128, 128);
  // Rare picture (top right): a pink-white gem with a bright rim.
  image.Paint(Disc(96, 32, 27), Color{0.45f, 0.1f, 0.35f, 1});
  image.Paint(Polygon({96, 10, 116, 32, 96, 54, 76, 32}), Rgb(0xFF60D0));
  image.Paint(Polygon({96, 18, 108, 32, 96, 46, 84, 32}), Rgb(0xFFE0FF));
  // Ordinary picture (bottom right): a golden orb with a five-pointed star.
  image.Paint(Disc(96, 96, 26), Color{0.5f, 0.32f, 0.02f, 1});
  image.Paint(Disc(96, 96, 20), Rgb(0xFFC020));
  std::vector<float> star;
  for (int i = 0; i < 10; ++i) {
    // Starting a quarter turn back puts the first tip at (96, 81), straight up, as y grows
    // downwards. Even points are tips, odd ones notches.
    const float angle = static_cast<float>(i) * Pi / 5 - Pi / 2;
    const float radius = i % 2 == 0 ? 15.0f : 6.0f;
    star.push_back(96 + std::cos(angle) * radius);
    star.push_back(96 + std::sin(angle) * radius);
  }
  image.Paint(Polygon(star), Rgb(0xFFF8D0));
  return image;
}

}  // namespace mediagen
