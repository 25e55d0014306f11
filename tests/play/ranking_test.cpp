// The ranking rows, the placing of a run and "ranking.dat" on disk: its exact
// bytes, the line-end translation, short and damaged files, failed writes.
#include "ranking/ranking_entry.h"
#include "ranking/ranking_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Copies exactly RankingNameLength bytes, so the name needs no closing zero but must hold at least
// that many. The terminator keeps the 0 of construction.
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
    // The spare is the row number, so a test can tell which row a spare came from.
    table[i] = MakeEntry(name, static_cast<uint32_t>(1000 - 100 * i), static_cast<uint16_t>(i), 10.0f + i, 2.0f);
  }
  return table;
}

// Names are compared by length, so zero bytes inside them count. The floats are compared bit by
// bit: a NaN equals itself, and 0 differs from -0.
void ExpectSameEntry(const RankingEntry& actual, const RankingEntry& expected) {
  EXPECT_EQ(std::string(actual.name, RankingNameLength), std::string(expected.name, RankingNameLength));
  EXPECT_EQ(actual.terminator, 0);
  EXPECT_EQ(actual.score, expected.score);
  EXPECT_EQ(actual.spare, expected.spare);
  EXPECT_EQ(std::memcmp(&actual.allTime, &expected.allTime, sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(&actual.maxBonus, &expected.maxBonus, sizeof(float)), 0);
}

// Other tests use a fresh entry as the picture of an empty row, so these zeros matter to them too.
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
  // Set to something other than 0, since a copied terminator would be 0 and must be told from an
  // untouched one.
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
  // The rank is one more than the number of leading rows that score at least as much. For 550 the
  // rows from 1000 to 600 count, five in all, giving 6; for 100 all ten count, giving 11, which is
  // off the table.
  const Case cases[] = {{1001, 1}, {1000, 2}, {999, 2}, {550, 6}, {101, 10}, {100, 11}, {0, 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(RankOfScore(table, c.score), c.rank) << "score " << c.score;
  }
}

TEST(RankingRulesTest, TieWithTheFirstEntersSecond) {
  RankingTable table = DescendingTable();
  const char name[] = {'Z', 'Y', 'X', 'W', '['};
  // Returns the row counted from 0, so rank 2 comes back as 1.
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
  // A run that does not enter gets the row just past the end, and the table must stay as it was,
  // spares included.
  EXPECT_EQ(InsertRun(table, name, 100, 1.0f, 1.0f), RankingSize);
  for (int i = 0; i < RankingSize; ++i) {
    ExpectSameEntry(table[i], before[i]);
  }
}

TEST(RankingRulesTest, DefaultTableIsAllAAAAAWithNothingScored) {
  // Starts from a filled table, so a field the default forgot to clear would show.
  RankingTable table = DescendingTable();
  FillDefaultRanking(table);
  for (const RankingEntry& entry : table) {
    ExpectSameEntry(entry, MakeEntry("AAAAA", 0));
  }
}

// Gives each test a folder of its own with the path of a ranking file that does not exist yet. The
// helpers read and write raw bytes past the code under test, so both directions are checked
// against the disk.
class RankingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp() keeps the test body from running, so no test works without its
    // folder.
    ASSERT_TRUE(scratch.Ok());
    path = (folder / "ranking.dat").string();
  }

  Bytes FileBytes() const {
    // Opened as binary, so carriage returns and line feeds arrive as they lie on disk. A file that
    // cannot be opened gives no bytes.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteFile(const Bytes& bytes) const {
    // Opening cuts any old content away, so an empty list of bytes leaves an empty file.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  RankingTable Load() const {
    // A new table for each load, so rows of an earlier load cannot pass for read ones.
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

  // Must stay ahead of the folder path below, which is built from it: members are set up in the
  // order they are declared.
  karnoby_test::ScratchFolder scratch{"ranking"};
  const std::filesystem::path folder = scratch.Path();
  std::string path;
};

TEST_F(RankingFileTest, RecordsAreNineteenLittleEndianBytes) {
  RankingTable table = DescendingTable();
  table[0] = MakeEntry("ABCDE", 0x01020304u, 0x0506u, 1.0f, 2.0f);
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  const Bytes bytes = FileBytes();
  // Ten records of 19 bytes. None of this table's values contains the byte 0x0A, which would take
  // two bytes.
  ASSERT_EQ(bytes.size(), 190u);
  const Bytes first(bytes.begin(), bytes.begin() + 19);
  // Five bytes of name, four of score, two of spare and four for each float, lowest byte first:
  // 1.0 is 0x3F800000 and so ends in 80 3F. The terminator is not stored.
  const Bytes expected = {'A',  'B',  'C',  'D',  'E',  0x04, 0x03, 0x02, 0x01, 0x06,
                          0x05, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40};
  EXPECT_EQ(first, expected);
  // A save goes through this second file, and none of it may be left after success.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(RankingFileTest, LineFeedTakesTwoBytesAndReadsBack) {
  RankingTable table = DescendingTable();
  table[3].score = 0x0Au;   // one 0x0A byte in the score
  table[3].allTime = 0.5f;  // 0x3F000000: none in the time
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  const Bytes bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 191u);
  // Row 3 begins at byte 57 and its score at 62, where the single 0x0A has become 0x0D 0x0A.
  EXPECT_EQ(bytes[3 * 19 + 5], 0x0D);
  EXPECT_EQ(bytes[3 * 19 + 6], 0x0A);
  ExpectRoundTrip(table);
}

TEST_F(RankingFileTest, AwkwardBytesReadBackUnchanged) {
  RankingTable table = DescendingTable();
  table[0].score = 0x1A1A1A1Au;  // end-of-text bytes stay as they are
  // Lowest byte first this is 0D 0A, written as 0D 0D 0A. Reading joins only the last two, so the
  // first 0D survives.
  table[1].score = 0x0A0Du;      // 0x0D followed by 0x0A
  table[2].spare = 0x0D0Du;
  // Four line feeds become eight bytes, the last pair ending right at the end of the file.
  table[9].maxBonus = std::bit_cast<float>(0x0A0A0A0Au);  // the very last bytes
  ExpectRoundTrip(table);
}

TEST_F(RankingFileTest, LoneCarriageReturnInTheFileIsAnOrdinaryByte) {
  Bytes bytes(190, 'A');
  bytes[5] = 0x0D;  // score byte 0
  bytes[6] = 0x07;
  WriteFile(bytes);
  // The 0D is followed by 07 and not by 0A, so both stay: 0D 07 41 41, lowest first, is
  // 0x4141070D.
  EXPECT_EQ(Load()[0].score, 0x4141070Du);
}

TEST_F(RankingFileTest, MissingFileGivesTheDefaultTable) {
  for (const RankingEntry& entry : Load()) {
    ExpectSameEntry(entry, MakeEntry("AAAAA", 0));
  }
  RankingEntry best = MakeEntry("QQQQQ", 5);
  // The default rows come from the table load; reading records only reports the failure.
  EXPECT_FALSE(ReadRankingRecords(path.c_str(), &best, 1));
  EXPECT_EQ(best.score, 5u) << "a failed open leaves the entries alone";
}

TEST_F(RankingFileTest, ShortFileLeavesTheMissingRowsEmpty) {
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  Bytes bytes = FileBytes();
  bytes.resize(2 * 19);  // two whole records
  WriteFile(bytes);
  const RankingTable loaded = Load();
  ExpectSameEntry(loaded[0], table[0]);
  ExpectSameEntry(loaded[1], table[1]);
  for (int i = 2; i < RankingSize; ++i) {
    // Rows missing from a file that could be read are blank, not the "AAAAA" of the default table.
    ExpectSameEntry(loaded[i], RankingEntry{});
  }
  // Even a file of no bytes counts as read, so it gives ten blank rows.
  WriteFile({});
  for (const RankingEntry& entry : Load()) {
    ExpectSameEntry(entry, RankingEntry{});
  }
}

// A file cut inside a record keeps every field of it that was wholly read.
TEST_F(RankingFileTest, FileCutInsideARecordKeepsTheFieldsItHolds) {
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  const Bytes whole = FileBytes();
  // Where the name, score, spare and all time fields end; max bonus ends the record.
  const size_t fieldEnds[] = {5, 9, 11, 15};
  // A field cut in the middle is dropped whole. With 7 bytes the name is complete, but the score
  // has two of its four bytes and stays 0; with 18 the max bonus lacks one byte and stays 0.
  for (size_t cut = 0; cut < 19; ++cut) {
    SCOPED_TRACE(cut);
    WriteFile(Bytes(whole.begin(), whole.begin() + 19 + cut));  // record 1 whole, record 2 cut
    const RankingTable loaded = Load();
    ExpectSameEntry(loaded[0], table[0]);
    RankingEntry expected;
    if (cut >= fieldEnds[0]) std::memcpy(expected.name, table[1].name, RankingNameLength);
    if (cut >= fieldEnds[1]) expected.score = table[1].score;
    if (cut >= fieldEnds[2]) expected.spare = table[1].spare;
    if (cut >= fieldEnds[3]) expected.allTime = table[1].allTime;
    ExpectSameEntry(loaded[1], expected);
    ExpectSameEntry(loaded[2], RankingEntry{});
  }
  // Nine bytes hold just the name and the score. The entry starts with other values in the
  // remaining fields, to show that a successful read clears what the file does not supply.
  WriteFile(Bytes(whole.begin(), whole.begin() + 9));
  RankingEntry best = MakeEntry("QQQQQ", 5, 7, 1.0f, 1.0f);
  ASSERT_TRUE(ReadRankingRecords(path.c_str(), &best, 1));
  SCOPED_TRACE("the best run's name and score, the rest cleared");
  ExpectSameEntry(best, MakeEntry("AAAAA", 1000));
}

TEST_F(RankingFileTest, FirstRecordAloneReadsTheBestRun) {
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  RankingEntry best;
  // Asking for one record reads the top row, which is the best run as the rows are sorted by
  // falling score.
  EXPECT_TRUE(ReadRankingRecords(path.c_str(), &best, 1));
  EXPECT_EQ(best.score, 1000u);
}

// Names the name entry cannot make (a hand-edited or damaged file) are read
// as they stand, their rows and every later one included, and a save writes
// the same bytes back.
TEST_F(RankingFileTest, OddNameBytesReadAsWrittenAndSaveBackUnchanged) {
  const struct {
    const char* what;
    int row;
    const char* name;  // five bytes
  } cases[] = {
      {"lower case and digits", 0, "Ab1cD"},
      {"bytes from 0x7F up", 4, "\x7F\x80\xE9\xFF "},
      {"zero bytes inside", 9, "A\0B\0C"},
      {"control bytes", 2, "\x01\x1A\x0D\x1B\x09"},
  };
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  const Bytes clean = FileBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes edited = clean;
    // Copied by length, since one of the names has zero bytes inside. None contains 0x0A, so the
    // names keep their five bytes on disk and the record offsets hold.
    std::memcpy(edited.data() + 19 * c.row, c.name, RankingNameLength);
    WriteFile(edited);
    const RankingTable loaded = Load();
    for (int i = 0; i < RankingSize; ++i) {
      RankingEntry expected = table[i];
      if (i == c.row) std::memcpy(expected.name, c.name, RankingNameLength);
      ExpectSameEntry(loaded[i], expected);
    }
    // Saves what was loaded, not the original table, so a name altered while reading would show in
    // the bytes.
    ASSERT_TRUE(SaveRankingTable(path.c_str(), loaded));
    EXPECT_EQ(FileBytes(), edited);
  }
}

// A folder, or anything else that opens but cannot be read, is no ranking.
TEST_F(RankingFileTest, FolderInTheFilesPlaceGivesTheDefaultTableAndStays) {
  // On Linux a folder can be opened for reading and fails only at the read, so a successful open
  // does not yet prove that there is a file.
  std::filesystem::create_directory(path);
  for (const RankingEntry& entry : Load()) {
    ExpectSameEntry(entry, MakeEntry("AAAAA", 0));
  }
  RankingEntry best = MakeEntry("QQQQQ", 5);
  EXPECT_FALSE(ReadRankingRecords(path.c_str(), &best, 1));
  EXPECT_EQ(best.score, 5u);
  EXPECT_FALSE(SaveRankingTable(path.c_str(), DescendingTable()));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // A refused save must clear away its second file as well.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(RankingFileTest, BytesAfterTheTenthRecordAreIgnored) {
  const RankingTable table = DescendingTable();
  ASSERT_TRUE(SaveRankingTable(path.c_str(), table));
  Bytes bytes = FileBytes();
  // More than a whole table of extra bytes, none of which may reach a row.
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
  // A changed score makes the new bytes differ from the old, so a replaced file could not go
  // unnoticed.
  other[0].score = 123456;
  EXPECT_FALSE(SaveRankingTable(path.c_str(), other));
  EXPECT_EQ(FileBytes(), before);
  // symlink_status() asks about the link itself and not the device behind it: the failed save must
  // have removed the link.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".new")));
}

TEST_F(RankingFileTest, UncreatableFileLeavesTheOldFile) {
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  const Bytes before = FileBytes();
  // A folder of this name cannot be opened for writing, so the save fails before any byte goes
  // out.
  std::filesystem::create_directory(path + ".new");
  EXPECT_FALSE(SaveRankingTable(path.c_str(), RankingTable{}));
  EXPECT_EQ(FileBytes(), before);
  // The parent folder does not exist here, and the save fails instead of creating it.
  const std::string nowhere = (folder / "missing" / "ranking.dat").string();
  EXPECT_FALSE(SaveRankingTable(nowhere.c_str(), RankingTable{}));
}

// The player's read-only mark is the owner's write bit: it keeps the file
// even for a process that could write it anyway, as root can.
TEST_F(RankingFileTest, FileThePlayerMadeReadOnlyIsKept) {
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  const Bytes before = FileBytes();
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Noted after the write bits are gone, to show that a refused save does not give them back.
  const fs::perms mode = fs::status(path).permissions();
  EXPECT_FALSE(SaveRankingTable(path.c_str(), RankingTable{}));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(fs::status(path).permissions(), mode);
  EXPECT_FALSE(fs::exists(path + ".new"));
}

// Someone else's file that this player may not write stays, even in a folder
// that lets the player rename over it.
TEST_F(RankingFileTest, FileThisPlayerMayNotWriteIsKept) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user's here";
  ASSERT_TRUE(SaveRankingTable(path.c_str(), DescendingTable()));
  const Bytes before = FileBytes();
  namespace fs = std::filesystem;
  // Renaming over a file needs rights to the folder, not to the file. With the folder open to
  // everyone, the save itself has to respect the file's own rights.
  fs::permissions(folder, fs::perms::all);  // anyone may make and rename files here
  // Root rights given up with setuid() cannot be regained, so a child gives them up and the test
  // process stays root.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Entered first: the folders above it need not be open to that user.
    constexpr uid_t Nobody = 65534;
    // The order matters: the group has to change while the process is still root, and && stops at
    // the first call that fails.
    const bool asNobody = chdir(folder.c_str()) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0;
    // _exit() skips destructors and exit handlers, so the child neither removes the scratch folder
    // nor reports test results. The relative name works because the child has entered the folder.
    _exit(!asNobody ? 2 : SaveRankingTable(RankingFileName, RankingTable{}) ? 1 : 0);
  }
  int status = 0;
  // Waiting first makes sure the child's save is over before the bytes are compared.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save replaced the file; 2: could not become another user";
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
