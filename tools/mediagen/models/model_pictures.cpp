// The pictures the models name. Textures on coloured materials are kept
// light, so the material's colour tints them; cut-out pictures have alpha
// of 0 or 1 only, as models are drawn with depth writes and a high alpha
// reference.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/common/noise.h"
#include "tools/mediagen/models/model_catalog.h"

namespace mediagen {
namespace {

// Draws the textures in memory, either with a shader that works out a colour from pixel
// coordinates or by painting shapes onto a blank image. ModelPictures calls the painters and pairs
// each result with its file name. The repeat counts given to the tiled noise equal the picture
// size over the divisor, such as 64 / 16 = 4 in Fur, so opposite edges meet; changing a size or
// divisor means changing the count too.
Image Shade(int w, int h, const std::function<Color(float, float)>& shader) {
  Image image(w, h);
  image.Generate(shader);
  return image;
}

Image Fur() {
  return Shade(64, 64, [](float x, float y) {
    const float patch = TiledFractal(x / 16, y / 16, {4, 4}, 3, 51);
    const float hair = 0.92f + 0.08f * TiledNoise(x / 2, y / 1, {32, 64}, 52);
    const Color c = patch > 0.62f ? Rgb(0xF0A048) : patch < 0.3f ? Rgb(0x504038) : Rgb(0xFFF8F0);
    return Scale(c, hair);
  });
}

Image Carapace() {
  return Shade(64, 64, [](float x, float y) {
    // Four sine waves folded by fabs give eight bands of 8 pixels each, dark at their borders.
    const float plates = std::fabs(std::sin(y / 64 * 2 * Pi * 4));
    const float spots = TiledFractal(x / 8, y / 8, {8, 8}, 2, 61);
    return Scale(Rgb(0xFFFFFF), 0.65f + 0.25f * plates + 0.2f * (spots > 0.65f ? -1.0f : 0.0f) + 0.1f * spots);
  });
}

Image Ivory() {
  return Shade(64, 64, [](float x, float y) {
    // The narrow range around 0.5 picks out a contour of the smooth noise, which shows as thin
    // lines: 0.51 is darkened to 0.7, while 0.6 gives 0.968.
    const float crack = TiledFractal(x / 8, y / 8, {8, 8}, 3, 71);
    return Scale(Rgb(0xFFFCF0), std::fabs(crack - 0.5f) < 0.02f ? 0.7f : 0.92f + 0.08f * crack);
  });
}

Image Veins() {
  Image image(128, 128, Rgb(0xFFFFFF));
  Random random(81);
  for (int vein = 0; vein < 14; ++vein) {
    // The walk starts near the bottom edge, and -Pi / 2 points towards smaller y, so veins climb
    // the picture.
    float x = random.Unit() * 128, y = 120, angle = -Pi / 2 + random.Signed() * 0.4f;
    for (int step = 0; step < 30; ++step) {
      const float nx = x + std::cos(angle) * 3, ny = y + std::sin(angle) * 3;
      // The width shrinks with each step and is still positive at the last: 1.2 - 0.035 * 29 =
      // 0.185. More than 34 steps would take it below zero.
      image.Paint(Capsule(x, y, nx, ny, 1.2f - 0.035f * static_cast<float>(step)), Rgb(0xC02030));
      x = nx;
      y = ny;
      angle += random.Signed() * 0.35f;
    }
  }
  return image;
}

Image SwirlBands() {
  Image image = Shade(64, 64, [](float x, float y) {
    // Of every 16 pixels 11 are solid, and each row shifts the pattern by 0.3. As 64 is a multiple
    // of 16, the dashes join across the left and right edges.
    const float dash = std::fmod(x + y * 0.3f, 16.0f);
    const bool solid = dash < 11 && y > 6 && y < 58;
    return solid ? Mix(Rgb(0x80E0FF), Rgb(0xFFFFFF), y / 64) : Color{0, 0, 0, 0};
  });
  image.BinaryAlpha();
  return image;
}

Image PaperStreamer() {
  Image image(32, 64);
  // The points run down the right side of the zigzag to the tip at (20, 64), then back up the left
  // side.
  image.Paint(Polygon({4, 0, 28, 0, 28, 16, 12, 16, 28, 34, 12, 34, 28, 52, 20, 64, 4, 46, 20, 46, 4, 28, 20, 28, 4, 10}),
              Rgb(0xFFFFFF));
  image.BinaryAlpha();
  return image;
}

Image Leaves() {
  Image image(128, 128);
  Random random(91);
  for (int leaf = 0; leaf < 140; ++leaf) {
    // The square root spreads the leaves evenly over the disc instead of crowding the middle: a
    // draw of 0.25 gives radius 28, half the full radius, which encloses a quarter of the area.
    // Radius 56 plus a leaf's 7 stays within the 64 to the edge.
    const float a = random.Unit() * 2 * Pi, r = std::sqrt(random.Unit()) * 56;
    const float x = 64 + std::cos(a) * r, y = 64 + std::sin(a) * r * 0.85f;
    const float tone = random.Unit();
    image.Paint(Ellipse(x, y, 7, 4.5f), Mix(Rgb(0x2E6A24), Rgb(0x6CAA3A), tone));
  }
  image.BinaryAlpha();
  return image;
}

Image Grain(std::uint32_t tint, std::uint32_t seed) {
  return Shade(64, 64, [=](float x, float y) {
    // One noise cell is 32 pixels long in x but 4 in y, which stretches the pattern into streaks
    // along x.
    const float grain = TiledFractal(x / 32, y / 4, {2, 16}, 3, seed);
    return Scale(Rgb(tint), 0.7f + 0.4f * grain);
  });
}

Image BambooSkin() {
  return Shade(32, 128, [](float x, float y) {
    // A joint comes every 16 rows: a pale ring first, then a darker strip up to row 3 as its
    // shadow.
    const float node = std::fmod(y, 16.0f);
    const Color green = Mix(Rgb(0x4A8C30), Rgb(0x8CC450), 0.5f + 0.5f * std::sin(x / 32 * 2 * Pi));
    return node < 1.5f ? Rgb(0xC8D890) : node < 3 ? Scale(green, 0.7f) : green;
  });
}

Image RockFace() {
  return Shade(128, 128, [](float x, float y) {
    const float n = TiledFractal(x / 16, y / 16, {8, 8}, 4, 101);
    const Color c = Mix(Rgb(0x5A5650), Rgb(0xA8A296), n);
    return HashUnit(static_cast<int>(x), static_cast<int>(y), 102) > 0.96f ? Scale(c, 0.8f) : c;
  });
}

Image Sky() {
  // v 0 is the bottom of the ring (below the course), v 1 its top.
  return Shade(32, 256, [](float x, float y) {
    const float v = y / 256;
    // The noise is read at a fixed y, so the ridge height depends on the column alone and forms
    // one skyline.
    const float ridge = 0.4f + 0.05f * TiledFractal(x / 8, 0, {4, 4}, 3, 111);
    const Color fog = Rgb(0x2F3737), hills = Rgb(0x3E5A50), sky = Mix(Rgb(0xB8D8F0), Rgb(0x5A90D8), std::clamp((v - 0.45f) * 2, 0.0f, 1.0f));
    if (v < 0.3f) return Mix(fog, hills, v / 0.3f);
    if (v < ridge) return Scale(hills, 0.8f + 0.2f * TiledNoise(x / 4, y / 4, {8, 64}, 112));
    // Noise up to 0.55 is clear sky and 0.8 or more is full cloud; 0.675 gives half.
    const float cloud = std::clamp((TiledFractal(x / 8, y / 16, {4, 16}, 3, 113) - 0.55f) * 4, 0.0f, 1.0f);
    return Mix(sky, Rgb(0xFFFFFF), cloud * 0.8f);
  });
}

Image Ground() {
  return Shade(256, 256, [](float x, float y) {
    const float forest = TiledFractal(x / 32, y / 32, {8, 8}, 4, 121);
    const float fields = std::fmod(x, 64.0f) < 2 || std::fmod(y, 64.0f) < 2 ? 0.6f : 1.0f;
    // This is the vertical distance from a curve that completes one sine wave across the width, so
    // the river meets itself at the side edges.
    const float river = std::fabs(y - 128 - 30 * std::sin(x / 256 * 2 * Pi));
    if (river < 6) return Mix(Rgb(0x4070A0), Rgb(0x80B0D0), river / 6);
    // In the open land forest is at most 0.55, so the mix factor peaks at 0.99 and needs no clamp.
    const Color land = forest > 0.55f ? Rgb(0x2E5A2A) : Mix(Rgb(0x8AA050), Rgb(0xB0B060), forest * 1.8f);
    return Scale(land, fields);
  });
}

}  // namespace

std::vector<ModelPicture> ModelPictures() {
  // The names must match those in the materials, which add the ./mesh/ prefix. Pictures with
  // cut-outs need .png, because JPEG holds no alpha.
  return {{"neko_fur.png", Fur()},         {"carapace.png", Carapace()},     {"bone.png", Ivory()},
          {"eye_veins.png", Veins()},      {"swirl.png", SwirlBands()},      {"shide.png", PaperStreamer()},
          {"wood.png", Grain(0xB08060, 131)}, {"bark.png", Grain(0x806048, 132)}, {"stone.png", Grain(0xE0DCD0, 133)},
          {"bamboo.png", BambooSkin()},    {"leaves.png", Leaves()},         {"rock.jpg", RockFace()},
          {"sky.jpg", Sky()},              {"ground.jpg", Ground()}};
}

}  // namespace mediagen
