// The player's small binary files, read whole and written safely: a new file
// beside the old one that replaces it only once it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The file's first `limit` bytes (fewer when it is shorter); false when it
// cannot be opened or read (a folder of that name, a failing disk).
bool ReadFileStart(const char* path, std::size_t limit, std::vector<std::uint8_t>& bytes);

// Writes `bytes` to "<path>.new", flushes it to the disk and renames it over
// `path`, then flushes the folder so that the rename survives a power cut;
// false when any step up to the rename fails, and then the old file is left
// as it was. A file that its owner has marked read-only, or that this
// process may not write, is never replaced.
bool ReplaceFile(const char* path, const std::vector<std::uint8_t>& bytes);

// Little-endian fields of the files.
void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value);
void PutF32(std::vector<std::uint8_t>& bytes, float value);

// Reads fields from the start of a byte string; a field the bytes do not
// wholly hold is not read, and every later one fails too.
class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}
  bool TakeU8(std::uint8_t& value);
  bool TakeU16(std::uint16_t& value);
  bool TakeU32(std::uint32_t& value);
  bool TakeF32(float& value);
  bool TakeBytes(std::uint8_t* out, std::size_t size);

 private:
  // The next `size` bytes, or null (and nothing more to read) when fewer are left.
  const std::uint8_t* Take(std::size_t size);

  const std::vector<std::uint8_t>& bytes;
  std::size_t offset = 0;
};
