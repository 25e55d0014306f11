// Whole-file reads, safe replacement and the little-endian fields.
#include "world/whole_file.h"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <string>

bool ReadFileStart(const char* path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bytes.resize(limit);
  bytes.resize(std::fread(bytes.data(), 1, limit, file));
  std::fclose(file);
  return true;
}

bool ReplaceFile(const char* path, const std::vector<std::uint8_t>& bytes) {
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
  return true;
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutF32(std::vector<std::uint8_t>& bytes, float value) { PutU32(bytes, std::bit_cast<std::uint32_t>(value)); }

bool ByteReader::TakeU8(std::uint8_t& value) {
  if (offset + 1 > bytes.size()) return false;
  value = bytes[offset++];
  return true;
}

bool ByteReader::TakeU32(std::uint32_t& value) {
  if (offset + 4 > bytes.size()) {
    offset = bytes.size();
    return false;
  }
  value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  offset += 4;
  return true;
}

bool ByteReader::TakeF32(float& value) {
  std::uint32_t bits;
  if (!TakeU32(bits)) return false;
  value = std::bit_cast<float>(bits);
  return true;
}
