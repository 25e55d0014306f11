// A round cat face with ears, eyes, nose and whiskers.
#include "tools/mediagen/textures/cat_face.h"

namespace mediagen {

// Maps face coordinates from -1 to 1 onto the requested box and paints back to front, so the order
// of the calls decides what stays visible. The ears go first, so that the head covers their lower
// ends, and the eyes, whiskers and nose go over the fur. Whisker tips reach 1.05, slightly outside
// the box.
void PaintCatFace(Image& image, float cx, float cy, float width, float height, const CatColors& colors) {
  const float sx = width / 2, sy = height / 2;
  auto px = [&](float u) { return cx + u * sx; };
  auto py = [&](float v) { return cy + v * sy; };
  const float line = std::max(1.0f, width * 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    image.Paint(Polygon({px(0.95f * side), py(-0.95f), px(0.85f * side), py(-0.15f), px(0.3f * side), py(-0.5f)}),
                colors.outline);
    image.Paint(Polygon({px(0.86f * side), py(-0.78f), px(0.76f * side), py(-0.25f), px(0.42f * side), py(-0.48f)}),
                colors.patch);
  }
  image.Paint(Ellipse(cx, py(0.12f), sx * 0.95f, sy * 0.78f), colors.outline);
  // Leaves a ring of outline `line` wide: 2.8 for a width of 56, and 1 for widths below 20.
  image.Paint(Ellipse(cx, py(0.12f), sx * 0.95f - line, sy * 0.78f - line), colors.fur);
  image.Paint(Ellipse(px(0.45f), py(-0.25f), sx * 0.32f, sy * 0.25f), colors.patch);
  for (float side : {-1.0f, 1.0f}) {
    image.Paint(Ellipse(px(0.38f * side), py(0.05f), sx * 0.13f, sy * 0.17f), colors.eyes);
    image.Paint(Capsule(px(0.55f * side), py(0.42f), px(1.05f * side), py(0.32f), line * 0.35f), colors.outline);
    image.Paint(Capsule(px(0.55f * side), py(0.5f), px(1.05f * side), py(0.55f), line * 0.35f), colors.outline);
  }
  image.Paint(Polygon({px(-0.12f), py(0.3f), px(0.12f), py(0.3f), px(0), py(0.42f)}), Rgb(0xE07080));
}

}  // namespace mediagen
