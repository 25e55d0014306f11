// The media search order: as named, by bare name in the working folder,
// then in the registry's samples folder, in a scratch folder of its own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <registry_hooks.h>

#include "shell/media_search.h"
#include "tests/support/scratch_folder.h"

namespace {

// Builds a small folder tree and a registry entry, then checks which copy of a file the search
// picks, how the path is written and which code each failure gives. The fixture enters its own
// scratch folder, so relative names resolve there. The registry entry is absent until a test adds
// it, which separates a search that has no samples folder from one that looks there in vain.
constexpr char kSamplesKey[] = "Software\\Microsoft\\DirectX SDK";
constexpr char kSamplesValue[] = "DX9J3SDK Samples Path";

class MediaSearchTest : public ::testing::Test {
 protected:
  // The relative names below depend on the scratch member having already entered its folder.
  void SetUp() override {
    ASSERT_TRUE(scratch.Ok());
    ASSERT_EQ(mkdir("mesh", 0755), 0);
    ASSERT_EQ(mkdir("samples", 0755), 0);
    ASSERT_EQ(mkdir("samples/Media", 0755), 0);
  }

  // Registry values outlive the fixture, so without this a later test would find a samples folder
  // it never registered.
  void TearDown() override {
    RegistryClear();
  }

  static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

  void RegisterSamples(const std::string& samples) const {
    RegistryAddValue(HKEY_LOCAL_MACHINE, kSamplesKey, kSamplesValue, REG_SZ, samples.c_str(),
                     static_cast<DWORD>(samples.size() + 1));
  }

  karnoby_test::ScratchFolder scratch{"karnoby-media", karnoby_test::ScratchFolder::Enter::Yes};
  // Must stay below scratch, because members are initialised in order of declaration and this one
  // reads its path.
  const std::string folder = scratch.Path().string();
  // Starts non-empty so that a test expecting an empty output proves the buffer was cleared.
  char out[MAX_PATH] = "stale";
};

TEST_F(MediaSearchTest, TheFullNameComesFirst) {
  Touch("mesh/iwa.x");
  Touch("iwa.x");
  EXPECT_EQ(LocateMediaFile(out, MAX_PATH, "./mesh/iwa.x"), S_OK);
  EXPECT_EQ(out, folder + "/mesh/iwa.x");
}

TEST_F(MediaSearchTest, ThenTheBareNameInTheWorkingFolder) {
  Touch("skin.png");
  EXPECT_EQ(LocateMediaFile(out, MAX_PATH, "C:\\art\\skin.png"), S_OK);
  EXPECT_STREQ(out, "skin.png");
}

TEST_F(MediaSearchTest, WithoutTheRegistryFolderAMissingFileFailsWithAnEmptyOutput) {
  EXPECT_EQ(LocateMediaFile(out, MAX_PATH, "./mesh/none.x"), E_FAIL);
  EXPECT_STREQ(out, "");
}

TEST_F(MediaSearchTest, ThenTheSamplesMediaFolder) {
  Touch("samples/Media/eye.x");
  RegisterSamples(folder + "/samples");
  EXPECT_EQ(LocateMediaFile(out, MAX_PATH, "./mesh/eye.x"), S_OK);
  // The registry part is joined with backslashes, so the result mixes both separators.
  EXPECT_EQ(out, folder + "/samples\\Media\\eye.x");
}

TEST_F(MediaSearchTest, NowhereGivesTheNameBackAsFileNotFound) {
  RegisterSamples(folder + "/samples");
  EXPECT_EQ(LocateMediaFile(out, MAX_PATH, "./mesh/none.x"), HRESULT_FILE_NOT_FOUND);
  EXPECT_STREQ(out, "./mesh/none.x");
}

TEST_F(MediaSearchTest, PathsThatDoNotFitAndBadArgumentsAreRefused) {
  Touch("mesh/iwa.x");
  EXPECT_EQ(LocateMediaFile(out, 8, "./mesh/iwa.x"), E_FAIL);  // the full path needs more room
  EXPECT_EQ(LocateMediaFile(nullptr, MAX_PATH, "a"), E_INVALIDARG);
  EXPECT_EQ(LocateMediaFile(out, MAX_PATH, nullptr), E_INVALIDARG);
  EXPECT_EQ(LocateMediaFile(out, 0, "a"), E_INVALIDARG);
}

TEST_F(MediaSearchTest, RegistryFolderGetsTheMediaSuffixWhenItFits) {
  EXPECT_EQ(RegistryMediaFolder(out, MAX_PATH), E_FAIL);
  EXPECT_STREQ(out, "");
  RegisterSamples("/sdk");
  EXPECT_EQ(RegistryMediaFolder(out, MAX_PATH), S_OK);
  EXPECT_STREQ(out, "/sdk\\Media\\");
  // "/sdk" has 4 characters and the suffix 7, so 12 is the smallest size that works.
  EXPECT_EQ(RegistryMediaFolder(out, 12), S_OK);  // 11 characters and the terminator
  // Here the value fits but the suffix does not, which gives a different code from the value
  // itself not fitting.
  EXPECT_EQ(RegistryMediaFolder(out, 11), E_INVALIDARG);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(RegistryMediaFolder(out, 3), E_FAIL);  // the value itself does not fit
  EXPECT_EQ(RegistryMediaFolder(nullptr, MAX_PATH), E_INVALIDARG);
}

}  // namespace
