// Input files of the fuzz targets, in a temporary folder of the process.
#include "tests/fuzz/fuzz_input_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace karnoby_fuzz {

// Creates one temporary folder per process and writes each input into it, aborting on failure.
const std::string& InputFolder() {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/karnoby-fuzz.XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const char* name) {
  const std::string path = InputFolder() + "/" + name;
  // Opening with "wb" empties an existing file, so an input replaces the previous one of that
  // name; size 0 leaves an empty file.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

}  // namespace karnoby_fuzz
