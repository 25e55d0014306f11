// A fresh working folder for one run of the game: nothing of the player's
// files in it, and the generated media linked in when the test wants them.
#pragma once

#include <filesystem>
#include <string>

namespace game_app_test {

enum class Media { Linked, None };

class RunFolder {
 public:
  // A new folder under the system's temporary folder.
  explicit RunFolder(Media media);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }

 private:
  std::filesystem::path path;
};

// Makes a folder the working folder for as long as it lives.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous;
};

// A file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace game_app_test
