// Full path names, the working folder and file handles over POSIX files,
// in a scratch folder of the test's own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include <windows.h>

#include "tests/support/scratch_folder.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Checked before mkdir because the name is relative: without the scratch folder as working
    // folder, the new folder would land wherever the test was started.
    ASSERT_TRUE(scratch.Ok());
    ASSERT_EQ(mkdir("mesh", 0755), 0);
  }

  static void WriteText(const char* name, const std::string& text) {
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The size comes from the string and not from a terminator, so text with zero bytes inside is
    // written whole.
    EXPECT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
    EXPECT_TRUE(CloseHandle(file));
  }

  // Nothing is checked here, so tests that expect a failure can look at the returned handle and
  // the last error themselves.
  static HANDLE OpenForReading(const char* name) {
    return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  }

  karnoby_test::ScratchFolder scratch{"karnoby-files", karnoby_test::ScratchFolder::Enter::Yes};
  // Members are initialised in the order they are declared, so this has to stay below scratch,
  // whose path it reads.
  const std::string folder = scratch.Path().string();
};

TEST_F(FilesTest, FullPathResolvesAgainstTheWorkingFolderWithEitherSeparator) {
  // In the third case mesh is cancelled by the two dots, the second mesh stays, and the empty part
  // and the single dot drop out. Two dots at the root stay at the root, and a name ending in a
  // separator has no file part.
  const struct {
    const char* name;
    std::string expected;
    const char* filePart;
  } cases[] = {
      {"./mesh/nekoHead.x", folder + "/mesh/nekoHead.x", "nekoHead.x"},
      {".\\mesh\\nekoHead.x", folder + "/mesh/nekoHead.x", "nekoHead.x"},
      {"mesh/../mesh//./iwa.x", folder + "/mesh/iwa.x", "iwa.x"},
      {"/a/b/../c", "/a/c", "c"},
      {"/../x", "/x", "x"},
      {"mesh/", folder + "/mesh/", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char out[MAX_PATH];
    // Starts out non-null, so a null afterwards shows that the call wrote it.
    LPSTR filePart = out;
    EXPECT_EQ(GetFullPathNameA(c.name, MAX_PATH, out, &filePart), c.expected.size());
    EXPECT_EQ(out, c.expected);
    if (c.filePart == nullptr) {
      EXPECT_EQ(filePart, nullptr);
    } else {
      ASSERT_NE(filePart, nullptr);
      EXPECT_STREQ(filePart, c.filePart);
    }
  }
}

TEST_F(FilesTest, FullPathReportsTheSizeNeededWhenTheOutputIsTooSmall) {
  const std::string expected = folder + "/mesh/x.x";
  const auto length = static_cast<DWORD>(expected.size());
  char out[MAX_PATH] = "untouched";
  LPSTR filePart = out;
  // A buffer of exactly the path's length has no room for the terminator. The result then counts
  // the terminator, and the output is left alone; one more character is enough, and the result is
  // the length without it.
  EXPECT_EQ(GetFullPathNameA("mesh/x.x", length, out, &filePart), length + 1);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(filePart, nullptr);
  EXPECT_EQ(GetFullPathNameA("mesh/x.x", length + 1, out, nullptr), length);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(GetFullPathNameA("", MAX_PATH, out, nullptr), 0u);
}

TEST_F(FilesTest, CurrentDirectoryIsTheWorkingFolder) {
  char out[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, out), folder.size());
  EXPECT_EQ(out, folder);
  // As with full paths, a buffer that is too small yields the size needed with the terminator.
  EXPECT_EQ(GetCurrentDirectoryA(3, out), folder.size() + 1);
}

TEST_F(FilesTest, WrittenBytesReadBackThroughABackslashName) {
  // The length is given because a string built from the literal alone would stop at the zero after
  // two bytes.
  WriteText("mesh/data.bin", std::string("ab\0cd", 5));
  HANDLE file = OpenForReading("mesh\\data.bin");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // A value other than 0 shows that the call sets the high half of the size.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 5u);
  EXPECT_EQ(high, 0u);
  char buffer[8] = {};
  DWORD read = 0;
  // Asking for 8 bytes of a 5 byte file succeeds with a short count; the next read succeeds too,
  // with 0.
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), std::string("ab\0cd", 5));
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);  // the end of the file
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FilesTest, OpeningFailsForMissingFilesAndFolders) {
  // Cleared first, so the code read below must come from the failed open.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(OpenForReading("mesh/missing.x"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenForReading("mesh"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenForReading(nullptr), INVALID_HANDLE_VALUE);
  WriteText("once.txt", "1");
  // CREATE_NEW insists on a new file, so the one written just above makes it fail.
  EXPECT_EQ(CreateFileA("once.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
}

TEST_F(FilesTest, HandlesAreCheckedAtEveryCall) {
  WriteText("a.txt", "abc");
  HANDLE file = OpenForReading("a.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(file));
  // The handle's value has not changed, so the second close must notice that it is no longer open.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  char buffer[4];
  DWORD read = 7;
  EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  // The count is reset even when the read fails; the 7 set before would show if it were not.
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST_F(FilesTest, CreateAlwaysReplacesTheOldContent) {
  WriteText("b.txt", "long old content");
  WriteText("b.txt", "new");
  HANDLE file = OpenForReading("b.txt");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // 3 and not 16: the longer text was cut off, not just overwritten at the front.
  EXPECT_EQ(GetFileSize(file, nullptr), 3u);
  EXPECT_TRUE(CloseHandle(file));
}

}  // namespace
