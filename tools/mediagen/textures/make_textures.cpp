// Writes the game's texture series as DDS files and its icon as a BMP:
//   make_textures <texture folder> <icon file>
#include <cstdio>
#include <string>

#include "tools/mediagen/common/image_files.h"
#include "tools/mediagen/textures/texture_painters.h"

namespace {

using mediagen::Image;

// Pads the frame number to three digits, so "field" and 4 give field004.dds, the pattern under
// which the game's texture groups name their files.
bool WriteFrame(const std::string& folder, const char* base, int frame, const Image& image) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%03d.dds", base, frame);
  return mediagen::WriteFileAtomically(folder + "/" + name, mediagen::EncodeDds(image));
}

bool WriteSeries(const std::string& folder) {
  using namespace mediagen;
  // Each && paints and writes the next picture only if the one before was written, so the first
  // failure ends the series and files already written stay.
  bool ok = WriteFrame(folder, "shot", 0, PaintShot()) && WriteFrame(folder, "bom", 0, PaintExplosions()) &&
            WriteFrame(folder, "bullet", 0, PaintBullet()) && WriteFrame(folder, "photon", 0, PaintPhoton());
  for (int frame = 0; frame < 7 && ok; ++frame) {
    // Frame 4 is the life icon and frame 6 the title; the other five take the plain colour for
    // their number.
    const Image picture = frame == 4 ? PaintLifeIcon() : frame == 6 ? PaintTitle() : PaintPlaceholder(frame);
    ok = WriteFrame(folder, "field", frame, picture);
  }
  return ok && WriteFrame(folder, "number", 0, PaintGlyphGrid(0)) && WriteFrame(folder, "number", 1, PaintGlyphGrid(1)) &&
         WriteFrame(folder, "shadow", 0, PaintShadow()) && WriteFrame(folder, "flooar", 0, PaintPath()) &&
         WriteFrame(folder, "ishidatami", 0, PaintPaving()) && WriteFrame(folder, "itemG", 0, PaintItems()) &&
         WriteFrame(folder, "siba", 0, PaintGrass()) && WriteFrame(folder, "taki", 0, PaintWater());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <texture folder> <icon file>\n", argv[0]);
    return 2;
  }
  // The icon is painted only after the whole series succeeded. Exit code 1 means a failed write, 2
  // a wrong argument count.
  if (!WriteSeries(argv[1]) || !mediagen::WriteFileAtomically(argv[2], mediagen::EncodeBmp(mediagen::PaintIcon()))) {
    std::fprintf(stderr, "%s: could not write the textures\n", argv[0]);
    return 1;
  }
  return 0;
}
