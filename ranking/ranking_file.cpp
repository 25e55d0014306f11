// Reading and writing "ranking.dat": little-endian records passed through the
// text-file line-end translation, written to a new file that replaces the old
// one only once it is complete.
#include "ranking/ranking_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

void EncodeRecord(const RankingEntry& entry, uint8_t* out) {
  for (int i = 0; i < RankingNameLength; ++i) {
    out[i] = static_cast<uint8_t>(entry.name[i]);
  }
  PutLittleEndian(out + 5, entry.score, 4);
  PutLittleEndian(out + 9, entry.spare, 2);
  PutLittleEndian(out + 11, std::bit_cast<uint32_t>(entry.allTime), 4);
  PutLittleEndian(out + 15, std::bit_cast<uint32_t>(entry.maxBonus), 4);
}

// Field by field in the layout's order; a field the bytes do not wholly hold
// keeps its cleared value, and so does every field after it. Every byte is
// taken as it is: the glyph coding shows odd name bytes as some glyph, and
// the next save writes them back unchanged.
void DecodeRecord(ByteReader& reader, RankingEntry& entry) {
  uint8_t name[RankingNameLength];
  if (reader.TakeBytes(name, RankingNameLength)) std::memcpy(entry.name, name, RankingNameLength);
  reader.TakeU32(entry.score);
  reader.TakeU16(entry.spare);
  reader.TakeF32(entry.allTime);
  reader.TakeF32(entry.maxBonus);
}

// The bytes with the line-end translation undone, at most `limit` of them:
// each pair 0x0D 0x0A becomes 0x0A; a 0x0D before any other byte is an
// ordinary byte.
std::vector<uint8_t> Untranslated(const std::vector<uint8_t>& raw, size_t limit) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < raw.size() && bytes.size() < limit; ++i) {
    if (raw[i] == CarriageReturn && i + 1 < raw.size() && raw[i + 1] == LineFeed) ++i;
    bytes.push_back(raw[i]);
  }
  return bytes;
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
  const size_t wanted = std::min(count, static_cast<size_t>(RankingSize)) * RankingRecordSize;
  std::vector<uint8_t> raw;
  // Each record byte takes at most two bytes in the file.
  if (!ReadFileStart(path, 2 * wanted, raw)) return false;
  const std::vector<uint8_t> bytes = Untranslated(raw, wanted);
  ByteReader reader(bytes);
  for (size_t i = 0; i < count; ++i) {
    entries[i] = RankingEntry{};
    DecodeRecord(reader, entries[i]);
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
