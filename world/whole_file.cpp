// Whole-file reads, safe replacement and the little-endian fields.
#include "world/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The owner's write bit is the read-only mark a player sets (chmod -w, a file
// manager's "read-only"); it is honoured even where the process could write
// anyway, as root can, because the player asked for the file to be kept.
// access() adds what the mode alone does not say: someone else's file, ACLs.
bool MayReplace(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0) return errno == ENOENT;
  return (status.st_mode & S_IWUSR) != 0 && access(path, W_OK) == 0;
}

// Makes a finished rename as lasting as the data: without it a power cut can
// bring back the folder's old entry, and so the old file. The file is already
// in place by then, so a folder that cannot be flushed fails nothing.
void SyncFolderOf(const char* path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

std::uint32_t LittleEndian(const std::uint8_t* at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

}  // namespace

bool ReadFileStart(const char* path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bytes.resize(limit);
  bytes.resize(std::fread(bytes.data(), 1, limit, file));
  const bool readable = std::ferror(file) == 0;
  std::fclose(file);
  if (!readable) bytes.clear();
  return readable;
}

bool ReplaceFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  if (!MayReplace(path)) return false;
  const std::string newPath = std::string(path) + ".new";
  FILE* file = std::fopen(newPath.c_str(), "wb");
  if (file == nullptr) return false;
  // The data must be on the disk before the rename makes it the player's file.
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(newPath.c_str(), path) != 0) {
    std::remove(newPath.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutF32(std::vector<std::uint8_t>& bytes, float value) { PutU32(bytes, std::bit_cast<std::uint32_t>(value)); }

const std::uint8_t* ByteReader::Take(std::size_t size) {
  if (offset + size > bytes.size()) {
    offset = bytes.size();
    return nullptr;
  }
  const std::uint8_t* at = bytes.data() + offset;
  offset += size;
  return at;
}

bool ByteReader::TakeU8(std::uint8_t& value) {
  const std::uint8_t* at = Take(1);
  if (at == nullptr) return false;
  value = *at;
  return true;
}

bool ByteReader::TakeU16(std::uint16_t& value) {
  const std::uint8_t* at = Take(2);
  if (at == nullptr) return false;
  value = static_cast<std::uint16_t>(LittleEndian(at, 2));
  return true;
}

bool ByteReader::TakeU32(std::uint32_t& value) {
  const std::uint8_t* at = Take(4);
  if (at == nullptr) return false;
  value = LittleEndian(at, 4);
  return true;
}

bool ByteReader::TakeF32(float& value) {
  std::uint32_t bits;
  if (!TakeU32(bits)) return false;
  value = std::bit_cast<float>(bits);
  return true;
}

bool ByteReader::TakeBytes(std::uint8_t* out, std::size_t size) {
  const std::uint8_t* at = Take(size);
  if (at == nullptr) return false;
  std::memcpy(out, at, size);
  return true;
}
