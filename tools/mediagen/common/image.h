// An RGBA picture in floating point with the few painting operations the
// texture makers need: fills, shapes given by their distance functions and
// alpha clean-up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mediagen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(Color a, Color b, float t);
Color Scale(Color c, float brightness);
// From 0xRRGGBB, opaque.
constexpr Color Rgb(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}

// Signed distance from a pixel centre to a shape, negative inside, in pixels.
using DistanceFunction = std::function<float(float x, float y)>;

class Image {
 public:
  Image(int width, int height, Color fill = {0, 0, 0, 0});

  int Width() const { return width; }
  int Height() const { return height; }
  Color At(int x, int y) const { return pixels[Index(x, y)]; }
  void Set(int x, int y, Color c) { pixels[Index(x, y)] = c; }
  // Paints c over the pixel with the given coverage (0..1), alpha over alpha.
  void Blend(int x, int y, Color c, float coverage);
  // Sets every pixel from a function of its centre (x + 0.5, y + 0.5).
  void Generate(const std::function<Color(float x, float y)>& shader);
  // Paints c wherever the shape covers a pixel, with a one-pixel soft edge.
  void Paint(const DistanceFunction& shape, Color c);
  // Alpha becomes 0 or 1 (at the threshold); transparent pixels turn black.
  void BinaryAlpha(float threshold = 0.5f);
  // Copies src with its top-left corner at (x, y), replacing what is there.
  void Place(const Image& src, int x, int y);

  // 0xAARRGGBB, top row first.
  std::vector<std::uint32_t> Argb() const;

 private:
  int Index(int x, int y) const { return y * width + x; }

  int width;
  int height;
  std::vector<Color> pixels;
};

// Distance functions of common shapes.
DistanceFunction Disc(float cx, float cy, float radius);
DistanceFunction Ellipse(float cx, float cy, float rx, float ry);
DistanceFunction Capsule(float ax, float ay, float bx, float by, float radius);
DistanceFunction Box(float x0, float y0, float x1, float y1);
// A convex or concave polygon, points in order.
DistanceFunction Polygon(std::vector<float> xy);

}  // namespace mediagen
