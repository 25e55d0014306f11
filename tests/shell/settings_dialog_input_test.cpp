// The display-settings dialog driven by real key presses under X: the player
// switches to full screen, steps the resolution down the list and presses
// Enter, and the shell reopens its device in that mode; Escape instead
// leaves everything as it was.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "shell/settings_dialog.h"
#include "tests/shell/shell_window_fixture.h"

extern char** environ;

namespace {

using shell_test::Lifecycle;
using shell_test::ShellWindowTest;
using Calls = std::vector<std::string>;

// How long the dialog may stay open once the keys are all sent: a guard
// against a hang, never part of what passes.
constexpr auto kKeysArrivalGuard = std::chrono::seconds(10);

// Waits for the dialog, gives it the keyboard, saves the screen for people to
// look at, then presses the keys.
std::string PlayerScript(const std::string& keys) {
  return "xdotool search --sync --onlyvisible --name '^DisplaySettings$' windowfocus --sync && "
         "sleep 0.5 && xwd -root -silent -out settings_dialog.xwd && "
         "xdotool key --delay 100 " +
         keys;
}

// Runs the player's script beside the dialog's loop, from the owner's idle
// messages, and cancels the dialog when the script fails or the keys never land.
class KeyPlayer {
 public:
  KeyPlayer(HWND owner, const std::string& keys)
      : owner(owner),
        ownerProcedure(reinterpret_cast<WNDPROC>(GetWindowLongPtr(owner, GWLP_WNDPROC))),
        command(PlayerScript(keys)) {
    current = this;
    SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  }
  ~KeyPlayer() {
    if (IsWindow(owner)) SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownerProcedure));
    if (script > 0 && !finished) waitpid(script, nullptr, 0);
    current = nullptr;
  }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
      current->OnIdle(reinterpret_cast<HWND>(lParam));
      return 0;
    }
    return CallWindowProc(current->ownerProcedure, window, message, wParam, lParam);
  }

  void OnIdle(HWND dialog) {
    if (script == 0) {
      char shell[] = "/bin/sh";
      char flag[] = "-c";
      char* arguments[] = {shell, flag, command.data(), nullptr};
      ASSERT_EQ(posix_spawn(&script, "/bin/sh", nullptr, nullptr, arguments, environ), 0);
      return;
    }
    int status = 0;
    if (!finished && waitpid(script, &status, WNOHANG) == script) {
      finished = true;
      finishedAt = std::chrono::steady_clock::now();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's script failed";
    }
    if (finished && (status != 0 || std::chrono::steady_clock::now() - finishedAt > kKeysArrivalGuard)) {
      ADD_FAILURE() << "the dialog is still open after the keys";
      PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  }

  static KeyPlayer* current;
  HWND owner;
  WNDPROC ownerProcedure;
  std::string command;
  pid_t script = 0;
  bool finished = false;
  std::chrono::steady_clock::time_point finishedAt;
};

KeyPlayer* KeyPlayer::current = nullptr;

// Runs the settings dialog, paused as the shell runs it, while the keys are typed.
HRESULT ChooseDeviceByKeys(shell_test::RecordingShell& shell, const std::string& keys) {
  KeyPlayer player(shell.window, keys);
  shell.SetPaused(true);
  const HRESULT result = shell.ChooseDeviceByDialog();
  shell.SetPaused(false);
  return result;
}

TEST_F(ShellWindowTest, KeysInTheDialogSwitchToFullScreenAtTheNextResolution) {
  ASSERT_EQ(Start(), S_OK);
  ASSERT_TRUE(shell.windowed);
  const D3DDISPLAYMODE before = shell.settings.fullscreenChoice.displayMode;
  ASSERT_EQ(before.Width, 640u);
  const size_t started = shell.calls.size();
  // Alt+F checks Fullscreen, Alt+R goes to the resolution list, Down picks
  // the next size and Enter presses OK.
  EXPECT_EQ(ChooseDeviceByKeys(shell, "alt+f alt+r Down Return"), S_OK);
  EXPECT_FALSE(shell.windowed);
  EXPECT_FALSE(shell.settings.windowed);
  // The modes of the saved format, smallest first: the one after 640 by 480.
  const D3DDISPLAYMODE after = shell.settings.fullscreenChoice.displayMode;
  EXPECT_EQ(after.Width, 800u);
  EXPECT_EQ(after.Height, 600u);
  EXPECT_EQ(shell.presentParams.BackBufferWidth, 800u);
  EXPECT_FALSE(shell.presentParams.Windowed);
  EXPECT_EQ(shell.backBufferDesc.Width, 800u);
  EXPECT_EQ(shell.backBufferDesc.Height, 600u);
  // Closed and opened again, the game's objects with it.
  EXPECT_EQ(Lifecycle(shell.CallsFrom(started)),
            (Calls{"ReleaseVolatileObjects", "DestroyDeviceObjects", "CreateDeviceObjects", "RestoreVolatileObjects"}));
  EXPECT_NE(shell.device, nullptr);
}

// Handles the waiting messages until the window is the active one, within a
// guard of turns against a hang.
bool PumpUntilActive(HWND window) {
  for (int turn = 0; turn < 200; ++turn) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (GetActiveWindow() == window) return true;
    Sleep(10);
  }
  return false;
}

TEST_F(ShellWindowTest, EscapeInTheDialogKeepsTheDeviceAsItWas) {
  ASSERT_EQ(Start(), S_OK);
  const size_t started = shell.calls.size();
  EXPECT_EQ(ChooseDeviceByKeys(shell, "alt+f alt+r Down Escape"), S_OK);
  EXPECT_TRUE(shell.windowed);
  EXPECT_EQ(shell.settings.fullscreenChoice.displayMode.Width, 640u);
  EXPECT_TRUE(Lifecycle(shell.CallsFrom(started)).empty());
  // The keys come back to the game, which reads them only while it is active.
  EXPECT_TRUE(PumpUntilActive(shell.window));
}

}  // namespace
