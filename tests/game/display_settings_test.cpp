// "display.dat": its 32 bytes, the defaults without it, short files, the
// window state it keeps, and when the game writes it.
#include "game/display_settings.h"
#include "tests/game/scene_test_fixture.h"

namespace scene_test {
namespace {

// Spells each word out lowest byte first, independent of the machine's own order. For example,
// 0x100 becomes the bytes 0, 1, 0, 0.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t word : words) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  return bytes;
}

// Runs the whole application through stop and start, so the tests cover reading at the start and
// writing at the end as well as direct saves.
class DisplaySettingsTest : public SceneTest {
 protected:
  // Ends the program and starts it again, as a player would; a file given
  // here replaces the one the end of the program wrote.
  void Restart() {
    StopApplication();
    StartApplication();
  }
  void RestartWith(const std::vector<std::uint8_t>& file) {
    StopApplication();
    // Must come after the stop, which writes display.dat itself and would replace the given bytes.
    WriteBytes(DisplaySettingsFileName, file);
    StartApplication();
  }
  // Compares the saved full-screen mode, which is what the file carries even while the program
  // runs in a window.
  void ExpectMode(UINT width, UINT height, UINT refresh, D3DFORMAT format) const {
    EXPECT_EQ(app->savedFullscreenMode.Width, width);
    EXPECT_EQ(app->savedFullscreenMode.Height, height);
    EXPECT_EQ(app->savedFullscreenMode.RefreshRate, refresh);
    EXPECT_EQ(app->savedFullscreenMode.Format, format);
  }
};

// The button defaults 0, 1 and 2 differ from each other, so later tests can tell which field fell
// back.
TEST_F(DisplaySettingsTest, WithoutTheFileTheFirstStartAsksForFullScreen640By480) {
  EXPECT_TRUE(app->startFullscreen);
  EXPECT_EQ(app->buttonMap.shot, 0);
  EXPECT_EQ(app->buttonMap.jump, 1);
  EXPECT_EQ(app->buttonMap.pose, 2);
  ExpectMode(640, 480, 60, D3DFMT_R5G6B5);
}

// Eight words of four bytes give the 32. The first is the full-screen flag, the inverse of
// windowed; the three buttons and the four mode fields follow. Every value differs, so swapped
// fields would fail.
TEST_F(DisplaySettingsTest, FileIsAlways32BytesInItsFieldOrder) {
  app->windowed = false;
  app->buttonMap = {5, 127, 3};
  app->savedFullscreenMode = {1024, 768, 75, D3DFMT_X8R8G8B8};
  app->SaveDisplaySettings();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName), Words({1, 5, 127, 3, 1024, 768, 75, D3DFMT_X8R8G8B8}));
}

// The first byte goes from 1 to 0 when the stop saves the window state, and the next start reads
// that 0.
TEST_F(DisplaySettingsTest, SwitchingToTheWindowMakesTheNextStartWindowed) {
  app->windowed = false;
  app->SaveDisplaySettings();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName)[0], 1);
  app->windowed = true;  // Alt+Enter, then the program ends
  Restart();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName)[0], 0);
  EXPECT_FALSE(app->startFullscreen);
}

// The word 0x100 is not zero, but its lowest byte is, so the start is windowed. The fields after
// it are still read in full.
TEST_F(DisplaySettingsTest, OnlyTheFlagsLowestByteCounts) {
  RestartWith(Words({0x100, 4, 5, 6, 800, 600, 72, D3DFMT_A8R8G8B8}));
  EXPECT_FALSE(app->startFullscreen);
  EXPECT_EQ(app->buttonMap.pose, 6);
  ExpectMode(800, 600, 72, D3DFMT_A8R8G8B8);
}

// The file has 14 bytes: three whole words and half of the fourth. Flag, SHOT and JUMP are taken,
// while POSE stays at 2 instead of becoming 7, and the mode keeps its defaults.
TEST_F(DisplaySettingsTest, FieldsAShortFileDoesNotWhollyHoldKeepTheirDefaults) {
  std::vector<std::uint8_t> bytes = Words({0, 9, 8});
  bytes.insert(bytes.end(), {7, 0});  // POSE cut in half
  RestartWith(bytes);
  EXPECT_FALSE(app->startFullscreen);
  EXPECT_EQ(app->buttonMap.shot, 9);
  EXPECT_EQ(app->buttonMap.jump, 8);
  EXPECT_EQ(app->buttonMap.pose, 2);
  ExpectMode(640, 480, 60, D3DFMT_R5G6B5);

  // An empty file holds no whole field, so even the flag falls back to full screen.
  RestartWith({});
  EXPECT_TRUE(app->startFullscreen);
  EXPECT_EQ(app->buttonMap.shot, 0);
}

// The mode comes from the full-screen choice in the settings, not from the mode read at the start.
TEST_F(DisplaySettingsTest, EndOfTheProgramWritesTheButtonsAndTheModeChosenLast) {
  app->windowed = true;
  app->buttonMap = {11, 12, 13};
  app->settings.fullscreenChoice.displayMode = {1280, 1024, 85, D3DFMT_X8R8G8B8};
  StopApplication();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName), Words({0, 11, 12, 13, 1280, 1024, 85, D3DFMT_X8R8G8B8}));
}

// Buttons and mode come back as they were read. The flag turns from 1 to 0 because it records the
// window state at the end, not what the file asked for.
TEST_F(DisplaySettingsTest, ProgramThatNeverChoseAModeKeepsTheOneItAskedFor) {
  RestartWith(Words({1, 0, 1, 2, 800, 600, 60, D3DFMT_X8R8G8B8}));
  StopApplication();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName), Words({0, 0, 1, 2, 800, 600, 60, D3DFMT_X8R8G8B8}));
}

TEST_F(DisplaySettingsTest, WriteThatCannotFinishLeavesTheOldFile) {
  const std::vector<std::uint8_t> old = Words({1, 3, 4, 5, 640, 480, 60, D3DFMT_R5G6B5});
  WriteBytes(DisplaySettingsFileName, old);
  // A folder occupying the temporary file's name makes it impossible to open that file for
  // writing. The save must give up there, before display.dat is touched.
  std::filesystem::create_directory(folder / "display.dat.new");
  app->SaveDisplaySettings();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName), old);
}

// The player's read-only mark holds even for a process that could write the
// file anyway (root does), so the check is the mode's, not the kernel's.
TEST_F(DisplaySettingsTest, FileThePlayerMadeReadOnlyIsKept) {
  const std::vector<std::uint8_t> old = Words({1, 3, 4, 5, 640, 480, 60, D3DFMT_R5G6B5});
  WriteBytes(DisplaySettingsFileName, old);
  std::filesystem::permissions(folder / DisplaySettingsFileName, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // Makes the state to be saved differ from the file, whose flag is 1, so a write that went
  // through would show.
  app->windowed = true;
  app->SaveDisplaySettings();
  EXPECT_EQ(FileBytes(DisplaySettingsFileName), old);
  // The refusal must leave no temporary file behind either.
  EXPECT_FALSE(std::filesystem::exists(folder / "display.dat.new"));
}

}  // namespace
}  // namespace scene_test
