// The ranking rows, the placing of a run and "ranking.dat" on disk: its exact
// bytes, the line-end translation, short and damaged files, failed writes.
#include "ranking/ranking_entry.h"
#include "ranking/ranking_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

RankingEntry MakeEntry(const char* name, uint32_t score, uint16_t spare = 0, float allTime = 0.0f,
                       float maxBonus = 0.0f) {
  RankingEntry entry;
  std::memcpy(entry.name, name, RankingNameLength);
  entry.score = score;
  entry.spare = spare;
  entry.allTime = allTime;
  entry.maxBonus = maxBonus;
  return entry;
}

// Scores 1000, 900, ..., 100, names "AAAAA" to "JJJJJ".
RankingTable DescendingTable() {
  RankingTable table;
  for (int i = 0; i < RankingSize; ++i) {
    const char letter = static_cast<char>('A' + i);
    const char name[] = {letter, letter, letter, letter, letter};
    table[i] = MakeEntry(name, static_cast<uint32_t>(1000 - 100 * i), static_cast<uint16_t>(i), 10.0f + i, 2.0f);
  }
  return table;
}

void ExpectSameEntry(const RankingEntry& actual, const RankingEntry& expected) {
  EXPECT_EQ(std::string(actual.name, RankingNameLength), std::string(expected.name, RankingNameLength));
  EXPECT_EQ(actual.terminator, 0);
  EXPECT_EQ(actual.score, expected.score);
  EXPECT_EQ(actual.spare, expected.spare);
  EXPECT_EQ(std::memcmp(&actual.allTime, &expected.allTime, sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(&actual.maxBonus, &expected.maxBonus, sizeof(float)), 0);
}

TEST(RankingEntryTest, ConstructionClearsEveryField) {
  const RankingEntry entry;
  for (char letter : entry.name) {
    EXPECT_EQ(letter, 0);
  }
  EXPECT_EQ(entry.terminator, 0);
  EXPECT_EQ(entry.score, 0u);
  EXPECT_EQ(entry.spare, 0u);
  EXPECT_EQ(entry.allTime, 0.0f);
  EXPECT_EQ(entry.maxBonus, 0.0f);
}

TEST(RankingEntryTest, AssignCopiesAllButTheTerminator) {
  RankingEntry target;
  target.terminator = 'x';
  target.Assign(MakeEntry("QRSTU", 77, 5, 1.5f, 3.5f));
  EXPECT_EQ(std::string(target.name, 5), "QRSTU");
  EXPECT_EQ(target.terminator, 'x');
  EXPECT_EQ(target.score, 77u);
  EXPECT_EQ(target.spare, 5u);
  EXPECT_EQ(target.allTime, 1.5f);
  EXPECT_EQ(target.maxBonus, 3.5f);
}

TEST(RankingRulesTest, RankCountsLeadingScoresAtLeastTheRun) {
  const RankingTable table = DescendingTable();
  struct Case {
    uint32_t score;
    int rank;
  };
  const Case cases[] = {{1001, 1}, {1000, 2}, {999, 2}, {550, 6}, {101, 10}, {100, 11}, {0, 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(RankOfScore(table, c.score), c.rank) << "score " << c.score;
  }
}

TEST(RankingRulesTest, TieWithTheFirstEntersSecond) {
  RankingTable table = DescendingTable();
  const char name[] = {'Z', 'Y', 'X', 'W', '['};
  EXPECT_EQ(InsertRun(table, name, 1000, 99.0f, 555.0f), 1);
  EXPECT_EQ(std::string(table[0].name, 5), "AAAAA");
  EXPECT_EQ(std::string(table[1].name, 5), "ZYXW[");
  EXPECT_EQ(table[1].score, 1000u);
  EXPECT_EQ(table[1].allTime, 99.0f);
  EXPECT_EQ(table[1].maxBonus, 555.0f);
  EXPECT_EQ(table[1].spare, 1u) << "the new row keeps the spare of the row it replaced";
  EXPECT_EQ(std::string(table[2].name, 5), "BBBBB");
  EXPECT_EQ(std::string(table[9].name, 5), "IIIII") << "the old last row is dropped";
}

TEST(RankingRulesTest, TieWithTheTenthDoesNotEnter) {
  RankingTable table = DescendingTable();
  const RankingTable before = table;
  const char name[] = {'Z', 'Z', 'Z', 'Z', 'Z'};
  EXPECT_EQ(InsertRun(table, name, 100, 1.0f, 1.0f), RankingSize);
  for (int i = 0; i < RankingSize; ++i) {
    ExpectSameEntry(table[i], before[i]);
  }
}

TEST(RankingRulesTest, DefaultTableIsAllAAAAAWithNothingScored) {
  RankingTable table = DescendingTable();
  FillDefaultRanking(table);
  for (const RankingEntry& entry : table) {
    ExpectSameEntry(entry, MakeEntry("AAAAA", 0));
  }
}

class RankingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.Ok());
    path = (folder / "ranking.dat").string();
  }

  Bytes FileBytes() const {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteFile(const Bytes& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  RankingTable Load() const {
    RankingTable table;
    LoadRankingTable(path.c_str(), table);
    return table;
  }
  void ExpectRoundTrip(const RankingTable& table) {
    ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
    const RankingTable loaded = Load();
    for (int i = 0; i < RankingSize; ++i) {
      SCOPED_TRACE(i);
      ExpectSameEntry(loaded[i], table[i]);
    }
  }

  karnoby_test::ScratchFolder scratch{"ranking"};
  const std::filesystem::path folder = scratch.Path();
  std::string path;
};

TEST_F(RankingFileTest, RecordsAreNineteenLittleEndianBytes) {
  RankingTable table = DescendingTable();
  table[0] = MakeEntry("ABCDE", 0x01020304u, 0x0506u, 1.0f, 2.0f);
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  const Bytes bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 190u);
  const Bytes first(bytes.begin(), bytes.begin() + 19);
  const Bytes expected = {'A',  'B',  'C',  'D',  'E',  0x04, 0x03, 0x02, 0x01, 0x06,
                          0x05, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40};
  EXPECT_EQ(first, expected);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(RankingFileTest, LineFeedTakesTwoBytesAndReadsBack) {
  RankingTable table = DescendingTable();
  table[3].score = 0x0Au;   // one 0x0A byte in the score
  table[3].allTime = 0.5f;  // 0x3F000000: none in the time
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  const Bytes bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 191u);
  EXPECT_EQ(bytes[3 * 19 + 5], 0x0D);
  EXPECT_EQ(bytes[3 * 19 + 6], 0x0A);
  ExpectRoundTrip(table);
}

TEST_F(RankingFileTest, AwkwardBytesReadBackUnchanged) {
  RankingTable table = DescendingTable();
  table[0].score = 0x1A1A1A1Au;  // end-of-text bytes stay as they are
  table[1].score = 0x0A0Du;      // 0x0D followed by 0x0A
  table[2].spare = 0x0D0Du;
  table[9].maxBonus = std::bit_cast<float>(0x0A0A0A0Au);  // the very last bytes
  ExpectRoundTrip(table);
}

TEST_F(RankingFileTest, LoneCarriageReturnInTheFileIsAnOrdinaryByte) {
  Bytes bytes(190, 'A');
  bytes[5] = 0x0D;  // score byte 0
  bytes[6] = 0x07;
  WriteFile(bytes);
  EXPECT_EQ(Load()[0].score, 0x4141070Du);
}

TEST_F(RankingFileTest, MissingFileGivesTheDefaultTable) {
  for (const RankingEntry& entry : Load()) {
    ExpectSameEntry(entry, MakeEntry("AAAAA", 0));
  }
  RankingEntry best = MakeEntry("QQQQQ", 5);
  EXPECT_FALSE(ReadRankingRecords(path.c_str(), &best, 1));
  EXPECT_EQ(best.score, 5u) << "a failed open leaves the entries alone";
}

TEST_F(RankingFileTest, ShortFileLeavesTheMissingRowsEmpty) {
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  Bytes bytes = FileBytes();
  bytes.resize(2 * 19 + 10);  // two whole records and half of the third
  WriteFile(bytes);
  const RankingTable loaded = Load();
  ExpectSameEntry(loaded[0], table[0]);
  ExpectSameEntry(loaded[1], table[1]);
  for (int i = 2; i < RankingSize; ++i) {
    ExpectSameEntry(loaded[i], RankingEntry{});
  }
  WriteFile({});
  for (const RankingEntry& entry : Load()) {
    ExpectSameEntry(entry, RankingEntry{});
  }
}

TEST_F(RankingFileTest, FirstRecordAloneReadsTheBestRun) {
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  RankingEntry best;
  EXPECT_TRUE(ReadRankingRecords(path.c_str(), &best, 1));
  EXPECT_EQ(best.score, 1000u);
}

TEST_F(RankingFileTest, DamagedRecordEndsTheReading) {
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  Bytes bytes = FileBytes();
  bytes[4 * 19 + 2] = 0xFF;  // not a name letter
  WriteFile(bytes);
  const RankingTable loaded = Load();
  for (int i = 0; i < 4; ++i) {
    ExpectSameEntry(loaded[i], table[i]);
  }
  for (int i = 4; i < RankingSize; ++i) {
    ExpectSameEntry(loaded[i], RankingEntry{});
  }
}

TEST_F(RankingFileTest, BytesAfterTheTenthRecordAreIgnored) {
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  Bytes bytes = FileBytes();
  bytes.insert(bytes.end(), 500, 0xEE);
  WriteFile(bytes);
  const RankingTable loaded = Load();
  for (int i = 0; i < RankingSize; ++i) {
    ExpectSameEntry(loaded[i], table[i]);
  }
}

TEST_F(RankingFileTest, WriteThatFailsHalfWayLeavesTheOldFile) {
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  const Bytes before = FileBytes();
  // The new file lands on a device that takes no data: the write fails
  // once the stream's buffer goes out.
  std::filesystem::create_symlink("/dev/full", path + ".new");
  RankingTable other = DescendingTable();
  other[0].score = 123456;
  EXPECT_FALSE(SaveRankingTable(path.c_str(), other));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".new")));
}

TEST_F(RankingFileTest, UncreatableFileLeavesTheOldFile) {
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  const Bytes before = FileBytes();
  std::filesystem::create_directory(path + ".new");
  EXPECT_FALSE(SaveRankingTable(path.c_str(), RankingTable{}));
  EXPECT_EQ(FileBytes(), before);
  const std::string nowhere = (folder / "missing" / "ranking.dat").string();
  EXPECT_FALSE(SaveRankingTable(nowhere.c_str(), RankingTable{}));
}

}  // namespace
