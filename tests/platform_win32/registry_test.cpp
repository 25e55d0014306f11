// The read-only registry: empty until a test adds a key, then read back
// with the platform's size rules.
#include <gtest/gtest.h>

#include <registry_hooks.h>
#include <windows.h>

namespace {

// Tests add a value with RegistryAddValue or start from nothing, then open, query and close keys
// through the Win32 calls, checking result codes and the values written back. Keys live in state
// shared by the whole program, so the fixture's TearDown empties it after each test. Without that,
// an added key would outlive its test and break the one that expects none.
constexpr char kKey[] = "Software\\Vendor\\Product";

class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override { RegistryClear(); }

  // The size passed includes the terminator: "/opt/media" is 10 characters, so sizeof gives 11,
  // the figure the size checks below expect.
  static void AddFolder() {
    static const char folder[] = "/opt/media";
    RegistryAddValue(HKEY_LOCAL_MACHINE, kKey, "Samples Path", REG_SZ, folder, sizeof folder);
  }
};

TEST_F(RegistryTest, HoldsNoKeysOfItsOwn) {
  // Starts non-null so that the check below proves the failed open wrote null.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryTest, AnAddedValueReadsBackWhateverTheCaseAndSeparators) {
  AddFolder();
  HKEY key = nullptr;
  // Differs from kKey in case, in a forward slash, in a doubled backslash and in a trailing one.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software/VENDOR\\\\product\\", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // With no data buffer the call succeeds and only reports type and size.
  EXPECT_EQ(RegQueryValueExA(key, "samples path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 11u);
  char text[32] = {};
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExA(key, "Samples Path", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(text, "/opt/media");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ReportsShortBuffersUnknownValuesAndStaleKeys) {
  AddFolder();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  char text[4];
  DWORD size = sizeof text;
  EXPECT_EQ(RegQueryValueExA(key, "Samples Path", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 11u);
  // The failed query left 11 in size; without this reset the next call would be told of more room
  // than text has.
  size = sizeof text;
  EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegQueryValueExA(key, "Samples Path", nullptr, nullptr, nullptr, &size),
            static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryTest, KeysBelongToTheirRootAndClearRemovesThem) {
  AddFolder();
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  RegistryClear();
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
