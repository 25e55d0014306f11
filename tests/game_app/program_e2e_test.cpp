// The built program as a player meets it: a first start with no settings
// file shows the loading text and then the title screen, and Esc ends it
// cleanly with the settings written; it starts just the same with no sound
// device, no media folders and no controller, and then says once where it
// looked for its media and how to start it; the display-settings dialog
// stands above the game, leaves the screen however it is closed, and the
// program still ends cleanly, with and without a window manager.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game_app/game_process.h"
#include "tests/game_app/run_folder.h"
#include "tests/game_app/screen_capture.h"
#include "tests/game_app/x_windows.h"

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

// The title, drawn over the whole screen: the sun of the title picture, the
// white letters of the menu at the top left and of the ranking table at the
// bottom right, whichever way the backdrop has turned. The places are those
// of a 640 by 480 screen, scaled to the screen's size.
bool ShowsTitle(const Screen& screen) {
  constexpr std::uint32_t kSunRed = 0xFA4D26, kLetterWhite = 0xFFFFFF;
  const auto scaled = [&screen](int left, int top, int right, int bottom) {
    const int w = static_cast<int>(screen.width), h = static_cast<int>(screen.height);
    return Box{left * w / 640, top * h / 480, right * w / 640, bottom * h / 480};
  };
  return ShareOfColour(screen, scaled(180, 225, 320, 270), kSunRed, 12) > 0.5 &&
         ShareOfColour(screen, scaled(40, 30, 160, 130), kLetterWhite, 25) > 0.05 &&
         ShareOfColour(screen, scaled(370, 300, 630, 450), kLetterWhite, 25) > 0.05;
}

// The title on the 640 by 480 screen: full screen at the mode asked for.
bool ShowsTitleScreen(const Screen& screen) {
  return screen.width == 640 && screen.height == 480 && ShowsTitle(screen);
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

constexpr const char* kGameTitle = "Dravel Karnoby";
constexpr const char* kDialogTitle = "DisplaySettings";
// Slices of 50 ms of the program's time that a window may take to come or go.
constexpr int kSlicesForAWindow = 400;

// Lets the program run in slices until condition holds; false if it never does.
bool RunUntil(GameProcess& game, const std::function<bool()>& condition) {
  for (int slice = 0; slice < kSlicesForAWindow; ++slice) {
    if (condition()) return true;
    if (!game.RunFor(50)) return false;
  }
  return condition();
}

// The game reads the keyboard's state once a frame, so a key is held over
// many frames; a menu moves only on a new press, so holding it long is harmless.
void HoldKey(GameProcess& game, const std::string& key) {
  EXPECT_EQ(RunCommand("xdotool keydown " + key), 0);
  game.RunFor(1000);
  EXPECT_EQ(RunCommand("xdotool keyup " + key), 0);
  game.RunFor(500);
}

// From START down to CONFIG and into the key-configuration screen.
// The focus is asked for a few times, with slices of the program's time in
// between, since the program is held still meanwhile and a wait for it could
// otherwise never end; whether the game then has the keys shows in what they
// do next.
void GoToKeyConfiguration(GameProcess& game) {
  const std::string focus = std::string("timeout 1 xdotool search --name '^") + kGameTitle + "$' windowfocus --sync";
  for (int attempt = 0; attempt < 10 && RunCommand(focus) != 0; ++attempt) game.RunFor(100);
  HoldKey(game, "Down");
  HoldKey(game, "Down");
  HoldKey(game, "z");
}

// F2 held until the dialog is on the screen; the dialog, or 0.
XWindowId OpenDisplaySettings(GameProcess& game) {
  EXPECT_EQ(RunCommand("xdotool keydown F2"), 0);
  XWindowId dialog = 0;
  RunUntil(game, [&dialog] {
    dialog = FindWindowTitled(kDialogTitle);
    return dialog != 0 && IsOnScreen(dialog);
  });
  EXPECT_EQ(RunCommand("xdotool keyup F2"), 0);
  game.Continue();
  return dialog;
}

bool WaitUntilGone(GameProcess& game, XWindowId window) {
  return RunUntil(game, [window] { return !IsOnScreen(window); });
}

enum class Closing { OkButton, CancelButton, EscapeKey, CloseBox, WindowManagerClose };

// A click on the point of the dialog given in the units of its template
// (289 by 302 units, which the window's client area spans).
void ClickDialogAt(XWindowId dialog, int unitsX, int unitsY) {
  const ScreenRect area = WindowRect(dialog);
  const int x = area.x + area.width * unitsX / 289, y = area.y + area.height * unitsY / 302;
  EXPECT_EQ(RunCommand("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"), 0);
}

void CloseDialog(XWindowId dialog, Closing how) {
  switch (how) {
    case Closing::OkButton:
      ClickDialogAt(dialog, 111, 293);
      break;
    case Closing::CancelButton:
      ClickDialogAt(dialog, 177, 293);
      break;
    case Closing::EscapeKey:
      EXPECT_EQ(RunCommand("xdotool key Escape"), 0);
      break;
    case Closing::CloseBox:
      EXPECT_TRUE(RequestClose(dialog));
      break;
    case Closing::WindowManagerClose:
      EXPECT_EQ(RunCommand("xdotool key alt+F4"), 0);
      break;
  }
}

// The program from its first start to the key-configuration screen, the
// dialog opened there with F2, checked above the game while a key goes to
// it, closed as given; then F2 again shows the game reads its keys, and Esc
// ends the program cleanly.
void PlayThroughTheDialog(Closing how, const std::string& picturePrefix) {
  RunFolder folder(Media::Linked);
  GameProcess game(KARNOBY_PROGRAM, folder.Path());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(WatchStart(game, ShowsTitle, picturePrefix).title) << ReadWholeFile(folder / "program.log");
  GoToKeyConfiguration(game);
  const XWindowId gameWindow = FindWindowTitled(kGameTitle);
  const XWindowId dialog = OpenDisplaySettings(game);
  ASSERT_NE(dialog, 0u) << "F2 showed no dialog; " << ReadWholeFile(folder / "program.log");
  EXPECT_TRUE(StacksAbove(dialog, gameWindow));
  EXPECT_EQ(RunCommand("xdotool key Tab"), 0);
  game.RunFor(500);
  CaptureScreen().Save(OutputPath(picturePrefix + "_dialog.png"));
  game.Continue();
  EXPECT_TRUE(IsOnScreen(dialog));
  EXPECT_TRUE(StacksAbove(dialog, gameWindow));
  CloseDialog(dialog, how);
  EXPECT_TRUE(WaitUntilGone(game, dialog)) << "the closed dialog stays on the screen";
  game.RunFor(500);
  CaptureScreen().Save(OutputPath(picturePrefix + "_closed.png"));
  const XWindowId again = OpenDisplaySettings(game);
  ASSERT_NE(again, 0u) << "the game no longer reads its keys";
  EXPECT_EQ(RunCommand("xdotool key Escape"), 0);
  EXPECT_TRUE(WaitUntilGone(game, again));
  PressEscape();
  EXPECT_EQ(game.WaitForExit(kSecondsToEnd), 0) << ReadWholeFile(folder / "program.log");
  EXPECT_EQ(ReadWholeFile(folder / "display.dat").size(), 32u);
}

struct DialogClosing {
  const char* name;
  Closing how;
};

void PrintTo(const DialogClosing& closing, std::ostream* out) { *out << closing.name; }

// Each way of closing is a test of its own, so that each program run has the
// whole time a test may take.
class ProgramDialogClosingTest : public testing::TestWithParam<DialogClosing> {};

TEST_P(ProgramDialogClosingTest, TheDisplaySettingsLeaveTheScreenAndTheProgramEndsCleanly) {
  VirtualDisplay display(1024, 768);
  ASSERT_TRUE(display.Ready());
  PlayThroughTheDialog(GetParam().how, std::string("dialog_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(WithoutAWindowManager, ProgramDialogClosingTest,
                         testing::Values(DialogClosing{"ok", Closing::OkButton},
                                         DialogClosing{"cancel", Closing::CancelButton},
                                         DialogClosing{"escape", Closing::EscapeKey},
                                         DialogClosing{"close_box", Closing::CloseBox}),
                         [](const testing::TestParamInfo<DialogClosing>& info) { return std::string(info.param.name); });

TEST(ProgramDialogTest, UnderAWindowManagerTheDialogStaysAboveTheGame) {
  VirtualDisplay display(1024, 768);
  ASSERT_TRUE(display.Ready());
  WindowManager manager;
  ASSERT_TRUE(manager.Ready()) << "openbox did not start";
  PlayThroughTheDialog(Closing::WindowManagerClose, "dialog_window_manager");
}

}  // namespace
}  // namespace game_app_test
