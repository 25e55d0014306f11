// The field series: placeholders, the life icon and the title picture.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/common/bitmap_font.h"
#include "tools/mediagen/common/math3d.h"
#include "tools/mediagen/textures/cat_face.h"
#include "tools/mediagen/textures/texture_painters.h"

namespace mediagen {
namespace {

constexpr CatColors LifeCat{Rgb(0xFFF4E8), Rgb(0xF0A040), Rgb(0x302018), Rgb(0x208040)};
constexpr Color Vermilion{0.86f, 0.2f, 0.12f, 1};

// A torii gate standing on (cx, base), `width` across its top beam.
void PaintGate(Image& image, float cx, float base, float width, Color paint) {
  const float w = width / 2, h = width * 0.8f, post = width * 0.07f;
  image.Paint(Polygon({cx - w, base - h, cx + w, base - h, cx + w * 0.92f, base - h + post * 1.2f, cx - w * 0.92f,
                       base - h + post * 1.2f}),
              Scale(paint, 0.55f));
  image.Paint(Box(cx - w * 0.85f, base - h + post * 1.1f, cx + w * 0.85f, base - h + post * 1.9f), paint);
  image.Paint(Box(cx - w * 0.8f, base - h * 0.72f, cx + w * 0.8f, base - h * 0.72f + post), paint);
  for (float side : {-1.0f, 1.0f}) {
    const float x = cx + side * w * 0.58f;
    image.Paint(Polygon({x - post * 0.5f, base - h + post, x + post * 0.5f, base - h + post, x + post * 0.65f, base,
                         x - post * 0.65f, base}),
                paint);
  }
}

}  // namespace

Image PaintPlaceholder(int frame) {
  static constexpr std::uint32_t Colors[] = {0xE04040, 0x40C040, 0x4060E0, 0xE0E040, 0, 0xC040C0, 0};
  return Image(4, 4, Rgb(Colors[frame % 7]));
}

Image PaintLifeIcon() {
  // Each half is drawn 1.8 wide and 3 deep, so the face is squashed here to look round there.
  Image image(128, 128);
  PaintCatFace(image, 32, 64, 56, 56 * 128 / 64 * 1.8f / 3.0f, LifeCat);
  const CatColors lost{Rgb(0x505058), Rgb(0x404048), Rgb(0x202024), Rgb(0x303034)};
  PaintCatFace(image, 96, 64, 56, 56 * 128 / 64 * 1.8f / 3.0f, lost);
  return image;
}

Image PaintTitle() {
  Image image(512, 512);
  // A setting sun behind a gate, fading out towards the transparent corners.
  image.Generate([](float x, float y) {
    const float r = std::hypot(x - 190, y - 330) / 240;
    const float a = std::clamp((1 - r) * 2.5f, 0.0f, 0.9f);
    return Color{1.0f, 0.55f + 0.3f * (y / 512), 0.35f, a};
  });
  image.Paint(Disc(180, 320, 85), Color{0.98f, 0.3f, 0.15f, 1});
  for (int band = 0; band < 4; ++band) {
    const float y = 345 + static_cast<float>(band) * 13;
    image.Paint(Box(95, y, 265, y + 5), Color{1.0f, 0.6f, 0.4f, 1});
  }
  PaintGate(image, 180, 470, 220, Color{0.2f, 0.06f, 0.06f, 1});
  image.Paint(Box(40, 470, 300, 478), Color{0.2f, 0.06f, 0.06f, 1});
  // The ranking table sits at the lower right: keep it calm and dark.
  image.Paint(Box(300, 322, 512, 476), Color{0.05f, 0.05f, 0.15f, 0.75f});
  // The name set in two centred lines, each letter by its own width.
  GlyphStyle letters{Rgb(0xFFFFFF), Color{0.35f, 0.05f, 0.02f, 1}, 4, 0.15f};
  constexpr float Centre = 300, Gap = 1.4f;
  DrawSpacedText(image, "Dravel", Centre - SpacedTextWidth("Dravel", 48, Gap) / 2, 40, 48, 72, Gap, letters);
  letters.fill = Rgb(0xFFE070);
  DrawSpacedText(image, "Karnoby", Centre - SpacedTextWidth("Karnoby", 44, Gap) / 2, 128, 44, 66, Gap, letters);
  return image;
}

Image PaintIcon() {
  Image image(32, 32);
  image.Paint(Disc(16, 16, 15.5f), Vermilion);
  PaintCatFace(image, 16, 17, 26, 24, LifeCat);
  return image;
}

}  // namespace mediagen
