// Working folders for the game's runs.
#include "tests/game_app/run_folder.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace game_app_test {

namespace {

// The folders the media generator fills (KARNOBY_RUN_DIR is the build's run/).
constexpr const char* kMediaFolders[] = {"mesh", "texture", "bgm"};

}  // namespace

RunFolder::RunFolder(Media media) {
  // mkdtemp writes the chosen name over the six X's, so it needs a writable string. If it fails,
  // path stays empty and nothing is linked or removed.
  std::string pattern = (std::filesystem::temp_directory_path() / "karnoby-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  if (media == Media::None || path.empty()) return;
  for (const char* folder : kMediaFolders) {
    std::error_code ignored;
    // A link that cannot be made is passed over, and the run starts without that folder.
    std::filesystem::create_directory_symlink(std::filesystem::path(KARNOBY_RUN_DIR) / folder, path / folder, ignored);
  }
}

RunFolder::~RunFolder() {
  std::error_code ignored;
  // remove_all deletes symbolic links without following them, so the generated media stays in
  // place.
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  // The working folder belongs to the whole process, so nested objects must end in reverse order.
  previous = std::filesystem::current_path(ignored);
  std::filesystem::current_path(folder, ignored);
}

WorkingFolder::~WorkingFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace game_app_test
