// A fresh folder of a test's own under the test temporary folder, removed
// with all it holds when the object goes. It can be the working directory
// while it lives; the previous one comes back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace karnoby_test {

class ScratchFolder {
 public:
  enum class Enter { No, Yes };

  explicit ScratchFolder(const std::string& prefix, Enter enter = Enter::No) {
    std::string pattern = ::testing::TempDir() + prefix + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    if (enter == Enter::Yes) {
      std::error_code error;
      previous_ = std::filesystem::current_path(error);
      std::filesystem::current_path(path_, error);
      if (error) path_.clear();
    }
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

  // False when the folder could not be made or entered.
  bool Ok() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace karnoby_test
