// Painting into floating-point RGBA pictures.
#include "tools/mediagen/common/image.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

// Colours are kept with straight, not premultiplied, alpha, and the colour channels stay unclamped
// until Argb turns them into bytes. Paint samples a distance function at the pixel centres, turns
// distance into coverage and passes it to Blend, which does the clipping and compositing. The
// shape makers build the closures that Paint calls. Generate, Place and BinaryAlpha overwrite
// pixels instead of blending, so the order of calls decides what remains visible.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scale(Color c, float brightness) { return {c.r * brightness, c.g * brightness, c.b * brightness, c.a}; }

Image::Image(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
  Color& d = pixels[Index(x, y)];
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  // Dividing by outA keeps the stored colour unpremultiplied. White at half coverage over opaque
  // black gives a = 0.5, outA = 1 and channels of 0.5; over an empty pixel the old colour drops
  // out.
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  auto channel = [&](float src, float dst) { return (src * a + dst * d.a * (1 - a)) / outA; };
  d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), outA};
}

void Image::Generate(const std::function<Color(float x, float y)>& shader) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[Index(x, y)] = shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
  }
}

void Image::Paint(const DistanceFunction& shape, Color c) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // A distance of -0.5 or less covers the pixel fully, 0 covers half of it and 0.5 or more
      // nothing.
      Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

void Image::BinaryAlpha(float threshold) {
  for (Color& c : pixels) c = c.a >= threshold ? Color{c.r, c.g, c.b, 1} : Color{0, 0, 0, 0};
}

void Image::Place(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    for (int sx = 0; sx < src.width; ++sx) {
      // Set does not check bounds, so the parts of src that hang over an edge are dropped here; x
      // and y may be negative.
      if (x + sx >= 0 && y + sy >= 0 && x + sx < width && y + sy < height) Set(x + sx, y + sy, src.At(sx, sy));
    }
  }
}

std::vector<std::uint32_t> Image::Argb() const {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::vector<std::uint32_t> out;
  out.reserve(pixels.size());
  for (const Color& c : pixels) out.push_back(byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b));
  return out;
}

DistanceFunction Disc(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

DistanceFunction Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled circle distance: exact on the axes, close enough elsewhere for soft edges.
  const float unit = std::min(rx, ry);
  return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * unit; };
}

DistanceFunction Capsule(float ax, float ay, float bx, float by, float radius) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    // t is the nearest point along the segment, clamped to its ends, which rounds the caps. Equal
    // end points give t = 0 and so a disc.
    const float t = lengthSquared > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
    return std::hypot(x - ax - dx * t, y - ay - dy * t) - radius;
  };
}

DistanceFunction Box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) {
    const float dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
    // Inside, both values are negative and the larger belongs to the nearest side: in a box from 0
    // to 10, the point (2, 5) gives max(-2, -5) = -2.
    if (dx <= 0 && dy <= 0) return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  };
}

DistanceFunction Polygon(std::vector<float> xy) {
  return [xy = std::move(xy)](float x, float y) {
    const size_t n = xy.size() / 2;
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
      best = std::min(best, Capsule(ax, ay, bx, by, 0)(x, y));
      // Even-odd rule: each crossing to the right flips the flag. The paired comparisons count a
      // shared corner once and skip level edges, so ay - by is never zero in the division.
      if ((by > y) != (ay > y) && x < (ax - bx) * (y - by) / (ay - by) + bx) inside = !inside;
    }
    return inside ? -best : best;
  };
}

}  // namespace mediagen
