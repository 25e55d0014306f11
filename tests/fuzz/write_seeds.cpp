// Writes the tests' own fixtures as seed inputs of the fuzz targets, one
// folder per target under the folder given; the generated media are added
// beside them by tests/fuzz/run.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/display_settings.h"
#include "game/replay_frame.h"
#include "ranking/ranking_file.h"
#include "tests/support/model_files.h"
#include "tests/support/texture_fixtures.h"
#include "tests/support/xfile_fixtures.h"
#include "tests/support/wave_builder.h"

namespace {

namespace fs = std::filesystem;

// Creates the missing folders above the file first, because opening a stream makes no folders.
// Binary mode keeps every byte as given, with no newline translation, and an existing file of that
// name is replaced.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Takes byte containers other than strings. The string built here makes the call below choose the
// plain overload, since a non-template wins an equal match, so the template does not call itself.
template <class Bytes>
void Write(const fs::path& file, const Bytes& bytes) {
  Write(file, std::string(bytes.begin(), bytes.end()));
}

// Encodes one text model in several ways and adds fixtures of other shapes. Both targets get the
// same files, so each starts from the full set.
void WriteModels(const fs::path& out) {
  using namespace xfile_fixtures;
  const std::string text = TextModel();
  const std::vector<std::pair<std::string, std::string>> files = {
      {"text.x", text},
      {"binary.x", BinaryFromText(text, ListStyle::Runs, false)},
      {"binary_lists.x", BinaryFromText(text, ListStyle::OnePerList, true)},
      {"binary_integers.x", BinaryFromText(text, ListStyle::LoneIntegers, false)},
      {"compressed.x", Compress(text, 512)},
      {"column.x", model_tests::ColumnModel},
      {"still.x", model_tests::StillModel},
      {"orphan_bone.x", model_tests::OrphanBoneModel},
      {"textured.x", model_tests::TexturedModel},
  };
  for (const char* target : {"xfile_parser", "skinned_model"}) {
    for (const auto& [name, bytes] : files) Write(out / target / name, bytes);
  }
}

// One 8 by 4 pattern is the source of every picture, so the seeds differ in file format and
// encoding rather than in content.
void WritePictures(const fs::path& out) {
  using namespace texture_fixtures;
  const d3dx::ArgbImage image = Pattern(8, 4, true);
  Write(out / "texture/pattern.png", Png(image, true));
  Write(out / "texture/pattern.jpg", Jpeg(image));
  Write(out / "texture/pattern24.bmp", Bmp24(image));
  Write(out / "texture/pattern32.bmp", Bmp32WithAlpha(image));
  Write(out / "texture/pattern8.bmp", Bmp8(image));
  Write(out / "texture/pattern.tga", Tga(image, true, false));
  Write(out / "texture/pattern_rle.tga", Tga(image, false, true));
}

// The name is built from rate and channel count, giving 22050_1.wav and 44100_2.wav. A further
// layout with the same pair would overwrite the earlier file, whatever its sample size.
void WriteWaves(const fs::path& out) {
  for (const WaveLayout layout : {WaveLayout{22050, 1, 8}, WaveLayout{44100, 2, 16}}) {
    const std::string name = std::to_string(layout.rate) + "_" + std::to_string(layout.channels) + ".wav";
    Write(out / "wave_clip" / name, MakeWave(layout, 441, 0.4, 0.01));
  }
}

// Uses the game's own writers, so the seeds follow the current file formats. These calls bypass
// Write, which is why each folder is created here beforehand.
void WritePlayerFiles(const fs::path& out) {
  fs::create_directories(out / "display_settings");
  WriteDisplaySettings((out / "display_settings/display.dat").c_str(), DefaultDisplaySettings());
  fs::create_directories(out / "ranking_file");
  RankingTable table;
  FillDefaultRanking(table);
  SaveRankingTable((out / "ranking_file/ranking.dat").c_str(), table);
  fs::create_directories(out / "replay_file");
  ReplayBuffer buffer;
  PrepareReplayRecording(buffer);
  // Gives one record values on both axes and two buttons, so the seed holds more than the prepared
  // state.
  buffer[1] = ReplayFrame{1.0f, -1.0f, ReplayShotBit | ReplayJumpBit};
  WriteReplayFile((out / "replay_file/replay.dat").c_str(), buffer);
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder, is accepted; otherwise exit code 2 is returned before
  // anything is written.
  if (argc != 2) return 2;
  const fs::path out = argv[1];
  WriteModels(out);
  WritePictures(out);
  WriteWaves(out);
  WritePlayerFiles(out);
  return 0;
}
