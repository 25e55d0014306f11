// Writes the game's 19 models as text X files with the pictures they name:
//   make_models <mesh folder>
#include <cstdio>
#include <string>

#include "tools/mediagen/common/image_files.h"
#include "tools/mediagen/models/model_catalog.h"
#include "tools/mediagen/models/xfile_writer.h"

namespace mediagen {

// Pairs each output file name with the function that builds its model, and main walks the table to
// build, convert and write each one before it writes the pictures. The first failure stops all
// later building and writing, but files already written stay. Keep the array size equal to the
// number of entries: a shorter list would leave blank entries that main still visits.
const NamedModel ModelBook[19] = {
    {"nekoHead.x", RunnerHead}, {"nekoMune.x", RunnerChest}, {"nekoLeg.x", RunnerLegs},  {"naruto.x", Swirl},
    {"oharai.x", StrikeWand},   {"sasori.x", Scorpion},      {"enemy2.x", Beetle},       {"tourou.x", Mantis},
    {"imo.x", Grub},            {"bekura.x", LastBoss},      {"eye.x", EyeBoss},         {"bone.x", BoneBoss},
    {"torii.x", Torii},         {"komainu.x", GuardianDogs}, {"take.x", Bamboo},         {"iwa.x", Rocks},
    {"yasiro.x", Shrine},       {"wood.x", Tree},            {"suiheisen.x", Horizon},
};

}  // namespace mediagen

namespace {

bool WritePicture(const std::string& folder, const mediagen::ModelPicture& picture) {
  mediagen::Bytes bytes;
  // The file name alone picks the encoder, and the test is case-sensitive: any ending other than
  // ".jpg" is written as PNG.
  const bool jpeg = picture.fileName.ends_with(".jpg");
  const bool encoded = jpeg ? mediagen::EncodeJpeg(picture.image, 85, &bytes) : mediagen::EncodePng(picture.image, &bytes);
  // If encoding fails, nothing is written.
  return encoded && mediagen::WriteFileAtomically(folder + "/" + picture.fileName, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <mesh folder>\n", argv[0]);
    // Wrong usage exits with 2, a failed write with 1.
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  for (const mediagen::NamedModel& entry : mediagen::ModelBook) {
    ok = ok && mediagen::WriteFileAtomically(folder + "/" + entry.fileName, mediagen::WriteXFile(entry.make()));
  }
  for (const mediagen::ModelPicture& picture : mediagen::ModelPictures()) ok = ok && WritePicture(folder, picture);
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the models\n", argv[0]);
    return 1;
  }
  return 0;
}
