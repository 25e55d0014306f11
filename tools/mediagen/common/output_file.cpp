// Whole-file writing with a rename at the end.
#include "tools/mediagen/common/output_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace mediagen {

// The bytes go to a sibling named path.partial, which replaces the target by a rename after a
// complete write and close. A failed write removes the partial file and leaves the target
// untouched. The text overload copies into Bytes and takes the same path.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes) {
  std::error_code error;
  const std::filesystem::path target(path);
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // fopen.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  const std::string partial = path + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes buffered bytes, so it can fail even when fwrite succeeded.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(partial.c_str());
    return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
  return WriteFileAtomically(path, Bytes(text.begin(), text.end()));
}

void Append16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Append32(Bytes& out, std::uint32_t value) {
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

void AppendText(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

}  // namespace mediagen
