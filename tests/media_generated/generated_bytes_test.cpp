// The generators make the same bytes every time they run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generated_media.h"

namespace {

namespace fs = std::filesystem;

// Runs a generator into a fresh folder and compares each file with the build's copy.
void ExpectSameBytes(const std::string& command, const fs::path& fresh, const fs::path& built) {
  // A generator that fails ends this helper before its folder is walked. The assertion returns
  // from the helper only, so the caller goes on to the next generator.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fresh)) {
    ++files;
    EXPECT_EQ(generated_media::ReadFile(entry.path().string()),
              generated_media::ReadFile((built / entry.path().filename()).string()))
        << entry.path().filename();
  }
  // An empty folder would compare nothing and pass, so at least one file is required.
  EXPECT_GT(files, 0);
}

TEST(GeneratedBytes, EveryGeneratorRepeatsItselfExactly) {
  // The process id keeps test runs going on at the same time apart. Ids are reused, so any
  // leftover folder is removed before the generators write.
  const fs::path scratch = fs::temp_directory_path() / ("karnoby_media_again_" + std::to_string(getpid()));
  fs::remove_all(scratch);
  const fs::path run = generated_media::RunFolder();
  ExpectSameBytes(std::string(KARNOBY_MAKE_MODELS) + " " + (scratch / "mesh").string(), scratch / "mesh", run / "mesh");
  // The icon is written into the scratch resources folder, so the next call compares it together
  // with the sounds.
  ExpectSameBytes(std::string(KARNOBY_MAKE_TEXTURES) + " " + (scratch / "texture").string() + " " +
                      (scratch / "resources" / "icon101.bmp").string(),
                  scratch / "texture", run / "texture");
  ExpectSameBytes(std::string(KARNOBY_MAKE_SOUNDS) + " " + (scratch / "bgm").string() + " " + (scratch / "resources").string(),
                  scratch / "resources", generated_media::ResourceMediaFolder());
  fs::remove_all(scratch);
}

}  // namespace
