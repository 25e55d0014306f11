// Paths of the generated media.
#include "generated_media.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace generated_media {

std::string RunFolder() { return KARNOBY_RUN_DIR; }
std::string ResourceMediaFolder() { return KARNOBY_RESOURCE_MEDIA_DIR; }
void EnterRunFolder() { std::filesystem::current_path(RunFolder()); }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace generated_media
