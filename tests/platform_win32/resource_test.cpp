// Files compiled into the program are found by type and name and hold
// exactly the bytes of the file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <windows.h>

namespace {

// Looks up embedded resources by name and type and compares them with the fixture file on disk.
// FindResourceA yields a handle, which ResourceBytes turns into bytes through LoadResource,
// LockResource and SizeofResource, while ReadFile supplies the expected bytes. The remaining tests
// cover the matching rules, a resource of size 0 and lookups that must fail.
std::vector<BYTE> ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The length comes from the resource handle, not from the loaded data, which carries no size of
// its own.
std::vector<BYTE> ResourceBytes(HRSRC resource) {
  HGLOBAL loaded = LoadResource(nullptr, resource);
  const auto* data = static_cast<const BYTE*>(LockResource(loaded));
  EXPECT_EQ(static_cast<const void*>(data), loaded) << "the loaded handle is the data's address";
  return std::vector<BYTE>(data, data + SizeofResource(nullptr, resource));
}

TEST(ResourceTest, EmbeddedFileHasItsExactBytes) {
  HRSRC resource = FindResourceA(GetModuleHandle(nullptr), "TESTSOUND", "WAVE");
  ASSERT_NE(resource, nullptr);
  const std::vector<BYTE> expected = ReadFile(RESOURCE_FIXTURE);
  // ReadFile gives an empty vector when the file can't be opened, so this stops the test before
  // two empty results could compare equal.
  ASSERT_EQ(expected.size(), 256u + 1001u);
  EXPECT_EQ(ResourceBytes(resource), expected);
  // The first 256 bytes count from 0 to 255, so a zero byte that ended the data early or a
  // translated line ending would show.
  for (int value = 0; value < 256; ++value) ASSERT_EQ(ResourceBytes(resource)[value], value);
}

TEST(ResourceTest, NamesAndTypesMatchAsThePlatformMatchesThem) {
  HRSRC byName = FindResourceA(nullptr, "TESTSOUND", "WAVE");
  struct Case {
    LPCSTR name;
    LPCSTR type;
    bool found;
  };
  const Case cases[] = {
      {"testsound", "wave", true},        // names and types ignore case
      {"TESTSOUND", "RIFF", false},       // the type counts
      {"OTHERSOUND", "WAVE", false},
      {MAKEINTRESOURCE(7), RT_RCDATA, true},
      {"#7", "#10", true},                // "#n" is the number n
      {MAKEINTRESOURCE(7), "WAVE", false},
      {MAKEINTRESOURCE(113), RT_ACCELERATOR, true},  // the program's own table
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FindResourceA(nullptr, each.name, each.type) != nullptr, each.found);
  }
  // Spelling in another case must give the very same handle, not just one that is non-null.
  EXPECT_EQ(FindResourceA(nullptr, "testsound", "wave"), byName);
}

TEST(ResourceTest, EmptyFileIsAResourceOfNoBytes) {
  HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCE(7), RT_RCDATA);
  ASSERT_NE(resource, nullptr);
  // A size of 0 is also what a null handle reports, so the non-null handles are what tell an empty
  // resource from an absent one.
  EXPECT_NE(LoadResource(nullptr, resource), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, resource), 0u);
}

TEST(ResourceTest, UnknownHandlesLoadNothing) {
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  EXPECT_EQ(FindResourceA(nullptr, nullptr, "WAVE"), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(4242)), nullptr);
}

}  // namespace
