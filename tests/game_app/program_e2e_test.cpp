// The built program as a player meets it: a first start with no settings
// file shows the loading text and then the title screen, and Esc ends it
// cleanly with the settings written; it starts just the same with no sound
// device, no media folders and no controller, and then says once where it
// looked for its media and how to start it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game_app/game_process.h"
#include "tests/game_app/run_folder.h"
#include "tests/game_app/screen_capture.h"

namespace game_app_test {
namespace {

constexpr int kSecondsToStart = 120;
constexpr int kSecondsToEnd = 30;
constexpr std::uint32_t kTitleBackdrop = 0x6464FF;  // the menus' clear colour
constexpr char kNoMedia[] = "found none of its media";

std::string OutputPath(const std::string& name) { return std::string(KARNOBY_TEST_OUTPUT_DIR) + "/" + name; }

Box AroundCentre(const Screen& screen, int halfWidth, int halfHeight) {
  const int x = static_cast<int>(screen.width / 2), y = static_cast<int>(screen.height / 2);
  return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
}

// "Loading... Please wait", one line of dark text centred on the screen,
// where the window stands with no window manager to move it.
bool ShowsLoadingText(const Screen& screen) {
  const Box ink = DarkTextOnWhite(screen, AroundCentre(screen, 150, 30));
  return !ink.Empty() && ink.Width() > 100 && ink.Height() < 30 &&
         std::abs(ink.CentreX() - screen.width / 2.0) <= 4.0 && std::abs(ink.CentreY() - screen.height / 2.0) <= 4.0;
}

// The menus' backdrop, which shows wherever no model or picture covers it.
bool ShowsMenuBackdrop(const Screen& screen) {
  const Box whole{0, 0, static_cast<int>(screen.width) - 1, static_cast<int>(screen.height) - 1};
  return ShareOfColour(screen, whole, kTitleBackdrop, 6) > 0.2;
}

struct Seen {
  bool loading = false;
  bool title = false;
};

// Steps the program in short slices, looking at the screen while it is
// frozen, until titleShown holds for a screenshot.
Seen WatchStart(GameProcess& game, bool (*titleShown)(const Screen&), const std::string& picturePrefix) {
  Seen seen;
  for (int slice = 0; slice < kSecondsToStart * 100 && !seen.title; ++slice) {
    if (!game.RunFor(seen.loading ? 50 : 5)) break;
    const Screen screen = CaptureScreen();
    if (screen.Empty()) continue;
    if (!seen.loading && ShowsLoadingText(screen)) {
      seen.loading = true;
      screen.Save(OutputPath(picturePrefix + "_loading.png"));
    }
    if (titleShown(screen)) {
      seen.title = true;
      screen.Save(OutputPath(picturePrefix + "_title.png"));
    }
  }
  game.Continue();
  return seen;
}

// Esc through the X server's own keyboard, into the game's window.
void PressEscape() {
  EXPECT_EQ(RunCommand("xdotool search --name '^Dravel Karnoby$' windowfocus --sync key Escape"), 0);
}

std::vector<std::uint32_t> SettingsFields(const std::string& bytes) {
  std::vector<std::uint32_t> fields(bytes.size() / 4);
  std::memcpy(fields.data(), bytes.data(), fields.size() * 4);
  return fields;
}

// Full screen at the mode asked for by default, buttons 0, 1 and 2.
const std::vector<std::uint32_t> kFirstStartSettings = {1, 0, 1, 2, 640, 480, 60, 23};

// The title on the 640 by 480 screen: the sun of the title picture, the
// white letters of the menu at the top left and of the ranking table at the
// bottom right, whichever way the backdrop has turned.
bool ShowsTitleScreen(const Screen& screen) {
  constexpr std::uint32_t kSunRed = 0xFA4D26, kLetterWhite = 0xFFFFFF;
  const Box sun{180, 225, 320, 270}, menu{40, 30, 160, 130}, ranking{370, 300, 630, 450};
  return screen.width == 640 && screen.height == 480 && ShareOfColour(screen, sun, kSunRed, 12) > 0.5 &&
         ShareOfColour(screen, menu, kLetterWhite, 25) > 0.05 && ShareOfColour(screen, ranking, kLetterWhite, 25) > 0.05;
}

TEST(ProgramTest, FirstStartShowsLoadingThenTheTitleAndEscEndsIt) {
  VirtualDisplay display(640, 480);
  ASSERT_TRUE(display.Ready());
  RunFolder folder(Media::Linked);
  GameProcess game(KARNOBY_PROGRAM, folder.Path());
  ASSERT_TRUE(game.Started());
  const Seen seen = WatchStart(game, ShowsTitleScreen, "first_start");
  EXPECT_TRUE(seen.loading) << "no \"Loading... Please wait\" on the screen";
  ASSERT_TRUE(seen.title) << "no title screen; see " << (folder / "program.log");
  PressEscape();
  EXPECT_EQ(game.WaitForExit(kSecondsToEnd), 0) << ReadWholeFile(folder / "program.log");
  EXPECT_EQ(ReadWholeFile(folder / "program.log").find(kNoMedia), std::string::npos) << "a normal start says nothing";
  const std::string settings = ReadWholeFile(folder / "display.dat");
  ASSERT_EQ(settings.size(), 32u);
  EXPECT_EQ(SettingsFields(settings), kFirstStartSettings);
}

TEST(ProgramTest, StartsRunsAndEndsWithoutSoundMediaOrController) {
  VirtualDisplay display(640, 480);
  ASSERT_TRUE(display.Ready());
  RunFolder folder(Media::None);
  GameProcess game(KARNOBY_PROGRAM, folder.Path(), {{"SDL_AUDIODRIVER", "no-such-driver"}});
  ASSERT_TRUE(game.Started());
  const Seen seen = WatchStart(game, ShowsMenuBackdrop, "bare_start");
  EXPECT_TRUE(seen.loading);
  ASSERT_TRUE(seen.title) << "the menus never drew; see " << (folder / "program.log");
  PressEscape();
  EXPECT_EQ(game.WaitForExit(kSecondsToEnd), 0);
  const std::string log = ReadWholeFile(folder / "program.log");
  EXPECT_EQ(log.find("will now exit"), std::string::npos) << log;
  const std::size_t said = log.find(kNoMedia);
  ASSERT_NE(said, std::string::npos) << log;
  EXPECT_EQ(log.find(kNoMedia, said + 1), std::string::npos) << "said once: " << log;
  EXPECT_NE(log.find(std::filesystem::canonical(folder.Path()).string()), std::string::npos) << "names the folder: " << log;
  EXPECT_NE(log.find("scripts/play"), std::string::npos) << "tells how to start it: " << log;
  EXPECT_EQ(SettingsFields(ReadWholeFile(folder / "display.dat")), kFirstStartSettings);
}

}  // namespace
}  // namespace game_app_test
