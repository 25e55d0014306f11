// Reading and writing "ranking.dat": little-endian records passed through the
// text-file line-end translation, written to a new file that replaces the old
// one only once it is complete.
#include "ranking/ranking_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "world/whole_file.h"

namespace {

constexpr int LineFeed = 0x0A;
constexpr int CarriageReturn = 0x0D;

void PutLittleEndian(uint8_t* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

uint32_t GetLittleEndian(const uint8_t* in, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= static_cast<uint32_t>(in[i]) << (8 * i);
  }
  return value;
}

void EncodeRecord(const RankingEntry& entry, uint8_t* out) {
  for (int i = 0; i < RankingNameLength; ++i) {
    out[i] = static_cast<uint8_t>(entry.name[i]);
  }
  PutLittleEndian(out + 5, entry.score, 4);
  PutLittleEndian(out + 9, entry.spare, 2);
  PutLittleEndian(out + 11, std::bit_cast<uint32_t>(entry.allTime), 4);
  PutLittleEndian(out + 15, std::bit_cast<uint32_t>(entry.maxBonus), 4);
}

// A name byte is a letter the name entry can make, or 0 for a row that a
// short file left empty.
bool IsNameByte(uint8_t byte) {
  return byte == 0 || (byte >= 'A' && byte <= '[');
}

bool DecodeRecord(const uint8_t* in, RankingEntry& entry) {
  for (int i = 0; i < RankingNameLength; ++i) {
    if (!IsNameByte(in[i])) {
      return false;
    }
  }
  for (int i = 0; i < RankingNameLength; ++i) {
    entry.name[i] = static_cast<char>(in[i]);
  }
  entry.score = GetLittleEndian(in + 5, 4);
  entry.spare = static_cast<uint16_t>(GetLittleEndian(in + 9, 2));
  entry.allTime = std::bit_cast<float>(GetLittleEndian(in + 11, 4));
  entry.maxBonus = std::bit_cast<float>(GetLittleEndian(in + 15, 4));
  return true;
}

// Reads bytes with the line-end translation undone until `out` is full or
// the file ends; returns how many it got. A 0x0D not followed by 0x0A is
// an ordinary byte. It reads one byte ahead, so it is called once per file.
size_t ReadTranslated(FILE* file, uint8_t* out, size_t size) {
  size_t count = 0;
  int byte = std::getc(file);
  while (count < size && byte != EOF) {
    int next = std::getc(file);
    if (byte == CarriageReturn && next == LineFeed) {
      byte = LineFeed;
      next = std::getc(file);
    }
    out[count++] = static_cast<uint8_t>(byte);
    byte = next;
  }
  return count;
}

// Each 0x0A byte goes out as 0x0D 0x0A, as a text-mode write would put it.
void AppendTranslated(std::vector<uint8_t>& out, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] == LineFeed) out.push_back(CarriageReturn);
    out.push_back(bytes[i]);
  }
}

}  // namespace

bool ReadRankingRecords(const char* path, RankingEntry* entries, size_t count) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  uint8_t bytes[RankingRecordSize * RankingSize];
  const size_t wanted = std::min(count, static_cast<size_t>(RankingSize)) * RankingRecordSize;
  const size_t got = ReadTranslated(file, bytes, wanted);
  std::fclose(file);

  for (size_t i = 0; i < count; ++i) {
    entries[i] = RankingEntry{};
  }
  for (size_t i = 0; (i + 1) * RankingRecordSize <= got; ++i) {
    if (!DecodeRecord(bytes + i * RankingRecordSize, entries[i])) {
      break;
    }
  }
  return true;
}

void LoadRankingTable(const char* path, RankingTable& table) {
  if (!ReadRankingRecords(path, table.data(), table.size())) {
    FillDefaultRanking(table);
  }
}

bool SaveRankingTable(const char* path, const RankingTable& table) {
  std::vector<uint8_t> bytes;
  for (const RankingEntry& entry : table) {
    uint8_t record[RankingRecordSize];
    EncodeRecord(entry, record);
    AppendTranslated(bytes, record, RankingRecordSize);
  }
  return ReplaceFile(path, bytes);
}
