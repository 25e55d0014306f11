// Real key presses on the X server, as a player makes them: the keys reach
// our window and become its commands, and they answer a real message box.
// These drive the display's focus, so they run alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sdl_window_bridge.h"
#include "window_fixture.h"

// Last: it brings the X11 headers, whose macros clash with the ones above.
#include <SDL_syswm.h>

namespace {

class XServerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  }
};

TEST_F(XServerInputTest, AltEnterAndEscBecomeTheWindowCommands) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  HACCEL table = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(113));
  ASSERT_NE(table, nullptr);
  fixture.handlers[WM_COMMAND] = [](HWND, WPARAM, LPARAM) { return LRESULT{0}; };
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(SdlWindowFromHwnd(window), &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);

  const std::string command = "xdotool windowfocus --sync " + std::to_string(info.info.x11.window) +
                              " key --clearmodifiers alt+Return Escape";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // xdotool has flushed its keys to the server; they arrive within a few pumps.
  for (int turn = 0; turn < 400 && fixture.CommandIds().size() < 2; ++turn) {
    fixture.DrainWithAccelerators(window, table);
    SDL_Delay(5);
  }
  EXPECT_EQ(fixture.CommandIds(), (std::vector<WORD>{40003, 40006}));
  DestroyAcceleratorTable(table);
}

// A background loop finds the box by its caption and presses Return in it.
// (xdotool's name search misses SDL's box, so each window's name is read.)
void AnswerBoxLater() {
  const char* script =
      "( for i in $(seq 600); do"
      "    for w in $(xdotool search --onlyvisible --class '.*' 2>/dev/null); do"
      "      if [ \"$(xdotool getwindowname $w)\" = 'Karnoby Box Test' ]; then"
      "        xdotool windowfocus --sync $w key Return; exit 0;"
      "      fi;"
      "    done;"
      "    sleep 0.05;"
      "  done ) > /dev/null 2>&1 &";
  ASSERT_EQ(std::system(script), 0);
}

TEST_F(XServerInputTest, RealMessageBoxReturnsTheButtonPressed) {
  unsetenv("KARNOBY_MESSAGEBOX");
  InitCommonControls();
  AnswerBoxLater();
  EXPECT_EQ(MessageBox(nullptr, "Press Return to answer No.", "Karnoby Box Test",
                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING),
            IDNO);
}

}  // namespace
