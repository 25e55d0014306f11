// Changing the device while the shell runs, over the real stand-ins:
// Alt+Enter between window and full screen, a full-screen start, the
// display-settings request, the resize check, and a device that is still
// referenced when a change closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app_shell_resources.h"
#include "tests/shell/dialog_driver.h"
#include "tests/shell/shell_window_fixture.h"

namespace {

using shell_test::CountBoxes;
using shell_test::Lifecycle;
using shell_test::ShellWindowTest;
using Calls = std::vector<std::string>;

// Drives a started shell through device changes with window messages and direct calls, then checks
// three things: its state, its window and the order of its device callbacks. Most tests note the
// length of the call log after the start, make one change, and compare only the lifecycle calls
// logged since. A release and restore pair means the device was reset and kept;
// DestroyDeviceObjects means it was closed. Fatal cases also count the message boxes, which are
// read from captured stderr.
constexpr DWORD kWindowedStyle = 0x10CB0000;
constexpr DWORD kFullscreenStyle = 0x90080000;

// GetWindowLong returns a signed value, and the full-screen style has its top bit set, so the cast
// keeps the comparison unsigned.
DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

TEST_F(ShellWindowTest, AltEnterSwitchesToFullScreenAndBackWithResetsOnly) {
  ASSERT_EQ(Start(), S_OK);
  const size_t started = shell.calls.size();
  bool fullscreenInFirstFrame = false;
  DWORD styleInFirstFrame = 0;
  BOOL presentedWindowed = TRUE;
  int frames = 0;
  shell.onAdvance = [&] {
    // The first frame runs in full screen, notes what it sees and presses the keys again; the
    // second frame runs after the switch back and ends the loop. The values are kept in locals
    // because the shell is windowed again by the time the loop returns.
    if (++frames == 1) {
      fullscreenInFirstFrame = !shell.windowed && !shell.settings.windowed;
      styleInFirstFrame = StyleOf(shell.window);
      presentedWindowed = shell.presentParams.Windowed;
      PressAltEnter();
    } else {
      shell.quitRequested = true;
    }
  };
  PressAltEnter();
  EXPECT_EQ(shell.RunMessageLoop(), 0);
  EXPECT_TRUE(fullscreenInFirstFrame);
  EXPECT_EQ(styleInFirstFrame, kFullscreenStyle);
  EXPECT_FALSE(presentedWindowed);
  // One frame for each half. The log below therefore holds a release and restore pair for each of
  // the two switches, then the release, destroy and shutdown of the normal close.
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(shell.windowed);
  // The same adapter and device on both halves: resets only, the device objects survive.
  EXPECT_EQ(Lifecycle(shell.CallsFrom(started)),
            (Calls{"ReleaseVolatileObjects", "RestoreVolatileObjects", "ReleaseVolatileObjects",
                   "RestoreVolatileObjects", "ReleaseVolatileObjects", "DestroyDeviceObjects", "ShutdownOnce"}));
}

TEST(ShellKeys, EscapeAndAltXCloseAtOnceButXAloneIsLeftToTheGame) {
  // Bit 29 of a key message's lParam is the context code, which is set while Alt is down.
  constexpr LPARAM kAltHeld = LPARAM{1} << 29;
  struct Case {
    UINT message;
    WPARAM key;
    LPARAM flags;
    int framesBeforeClosing;
  };
  const Case cases[] = {{WM_KEYDOWN, VK_ESCAPE, 0, 0}, {WM_SYSKEYDOWN, 'X', kAltHeld, 0}, {WM_KEYDOWN, 'X', 0, 1}};
  for (const Case& c : cases) {
    // Each row needs its own process state as well as its own shell. It is declared first so that
    // it is destroyed after the shell.
    shell_test::FreshProcessState fresh;
    shell_test::RecordingShell shell;
    shell_test::PrepareShell(&shell);
    ASSERT_EQ(shell.Start(GetModuleHandle(nullptr)), S_OK);
    // Ends the loop for the row whose key does not close the shell: plain X lets one frame run,
    // and that frame asks to quit. The other two rows must close before any frame, so their count
    // is 0.
    shell.onAdvance = [&shell] { shell.quitRequested = true; };
    PostMessage(shell.window, c.message, c.key, c.flags);
    EXPECT_EQ(shell.RunMessageLoop(), 0);
    EXPECT_EQ(shell.Count("AdvanceFrame"), c.framesBeforeClosing) << "key " << c.key;
    EXPECT_EQ(shell.Count("ShutdownOnce"), 1);
  }
}

TEST_F(ShellWindowTest, SwitchingBackRestoresTheWindowedFrameAndSize) {
  ASSERT_EQ(Start(), S_OK);
  RECT before{};
  GetClientRect(shell.window, &before);
  // SendMessage returns only after the window procedure has handled the command, so the switch can
  // be checked on the next line without running the message loop.
  SendMessage(shell.window, WM_COMMAND, CommandToggleWindowed, 0);
  EXPECT_FALSE(shell.windowed);
  EXPECT_EQ(StyleOf(shell.window), kFullscreenStyle);
  EXPECT_EQ(shell.backBufferDesc.Width, 640u);
  EXPECT_EQ(shell.backBufferDesc.Height, 480u);
  SendMessage(shell.window, WM_COMMAND, CommandToggleWindowed, 0);
  EXPECT_TRUE(shell.windowed);
  EXPECT_TRUE(shell.active);
  // The flag that holds off the resize check must be down again after the switch, or later size
  // changes would be passed over.
  EXPECT_FALSE(shell.ignoreResize);
  EXPECT_EQ(StyleOf(shell.window), kWindowedStyle);
  RECT after{};
  GetClientRect(shell.window, &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  EXPECT_EQ(shell.backBufferDesc.Width, 640u);
}

TEST_F(ShellWindowTest, ASwitchToAnotherDeviceTypeReopensAndItsFailureIsFatal) {
  ASSERT_EQ(Start(), S_OK);
  // A full-screen half on a device type this machine cannot make.
  DeviceRecord reference;
  reference.deviceType = D3DDEVTYPE_REF;
  // The settings keep bare pointers to these two locals, so both must outlive the switch.
  FormatCombo referenceCombo(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false);
  shell.settings.fullscreenChoice.device = &reference;
  shell.settings.fullscreenChoice.combo = &referenceCombo;
  const size_t started = shell.calls.size();
  ::testing::internal::CaptureStderr();
  SendMessage(shell.window, WM_COMMAND, CommandToggleWindowed, 0);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  // The device type differs, so the old device is closed, not reset. Creating the new one fails,
  // which is why no RestoreVolatileObjects follows and the shutdown comes directly after the
  // destroy.
  EXPECT_EQ(Lifecycle(shell.CallsFrom(started)),
            (Calls{"ReleaseVolatileObjects", "DestroyDeviceObjects", "ShutdownOnce"}));
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 1);
  EXPECT_NE(boxes.find("Could not reset the Direct3D device.\n\nThis sample will now exit."), std::string::npos);
  // The failed switch leaves both windowed flags as they were before it, although the window
  // itself is gone.
  EXPECT_TRUE(shell.windowed);
  EXPECT_TRUE(shell.settings.windowed);
  EXPECT_EQ(shell.window, nullptr);
  EXPECT_EQ(shell.RunMessageLoop(), 0);
}

TEST_F(ShellWindowTest, AFullScreenStartUsesTheSavedMode) {
  // Has to be set before Start, which reads it when it picks the first mode.
  shell.startFullscreen = true;
  ASSERT_EQ(Start(), S_OK);
  EXPECT_FALSE(shell.windowed);
  EXPECT_EQ(StyleOf(shell.window), kFullscreenStyle);
  EXPECT_FALSE(shell.presentParams.Windowed);
  EXPECT_EQ(shell.presentParams.FullScreen_RefreshRateInHz, 60u);
  EXPECT_EQ(shell.backBufferDesc.Width, 640u);
  EXPECT_EQ(shell.backBufferDesc.Height, 480u);
}

TEST_F(ShellWindowTest, TheSettingsRequestGoesOnWindowedWhenTheDialogIsCancelled) {
  shell.startFullscreen = true;
  ASSERT_EQ(Start(), S_OK);
  const size_t started = shell.calls.size();
  const FormatCombo* fullscreenCombo = shell.settings.fullscreenChoice.combo;
  // The driver must be in place before the call below, which does not return until the dialog has
  // ended. Its single step runs at the dialog's first idle turn and posts Cancel.
  shell_test::DialogDriver driver(shell.window, {[](HWND dialog) { shell_test::PostButton(dialog, IDCANCEL); }});
  shell.SetPaused(true);
  EXPECT_EQ(shell.ChooseDeviceByDialog(), S_OK);
  shell.SetPaused(false);
  EXPECT_TRUE(shell.windowed);
  EXPECT_EQ(shell.settings.fullscreenChoice.combo, fullscreenCombo);
  EXPECT_NE(shell.device, nullptr);
  EXPECT_TRUE(shell.active);
  // The one pair is the switch from full screen to the window. Cancelling adds no second reset and
  // does not bring full screen back.
  EXPECT_EQ(Lifecycle(shell.CallsFrom(started)), (Calls{"ReleaseVolatileObjects", "RestoreVolatileObjects"}));
}

TEST_F(ShellWindowTest, AResizedClientAreaResetsTheDeviceAndAMoveDoesNot) {
  ASSERT_EQ(Start(), S_OK);
  RECT bounds{};
  GetWindowRect(shell.window, &bounds);
  size_t mark = shell.calls.size();
  SendMessage(shell.window, WM_ENTERSIZEMOVE, 0, 0);
  // SWP_NOSIZE makes the two zero sizes ignored, so only the position changes, and leaving the
  // size loop finds the same client area.
  SetWindowPos(shell.window, nullptr, bounds.left + 10, bounds.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessage(shell.window, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(Lifecycle(shell.CallsFrom(mark)), Calls{});
  EXPECT_TRUE(shell.active);

  // The rectangle starts as the wanted client area and grows by the frame, so the back buffer
  // should come out at exactly 800 by 600, not at the outer size.
  RECT grown{0, 0, 800, 600};
  AdjustWindowRect(&grown, kWindowedStyle, FALSE);
  mark = shell.calls.size();
  SendMessage(shell.window, WM_ENTERSIZEMOVE, 0, 0);
  SetWindowPos(shell.window, nullptr, 0, 0, grown.right - grown.left, grown.bottom - grown.top,
               SWP_NOMOVE | SWP_NOZORDER);
  SendMessage(shell.window, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(Lifecycle(shell.CallsFrom(mark)), (Calls{"ReleaseVolatileObjects", "RestoreVolatileObjects"}));
  EXPECT_EQ(shell.presentParams.BackBufferWidth, 800u);
  EXPECT_EQ(shell.presentParams.BackBufferHeight, 600u);
  EXPECT_EQ(shell.backBufferDesc.Width, 800u);
  EXPECT_EQ(shell.backBufferDesc.Height, 600u);
  EXPECT_TRUE(shell.active);
}

TEST_F(ShellWindowTest, NoResizeCheckWhileSwitching) {
  ASSERT_EQ(Start(), S_OK);
  RECT grown{0, 0, 700, 500};
  AdjustWindowRect(&grown, kWindowedStyle, FALSE);
  SetWindowPos(shell.window, nullptr, 0, 0, grown.right - grown.left, grown.bottom - grown.top,
               SWP_NOMOVE | SWP_NOZORDER);
  // Marked after the window has grown, so that only the two explicit checks below are measured.
  const size_t mark = shell.calls.size();
  shell.ignoreResize = true;
  EXPECT_EQ(shell.CheckClientResize(), S_OK);
  EXPECT_EQ(Lifecycle(shell.CallsFrom(mark)), Calls{});
  shell.ignoreResize = false;
  // The same check now resets the device, which shows that the earlier call left the new size
  // pending and did not record it as handled.
  EXPECT_EQ(shell.CheckClientResize(), S_OK);
  EXPECT_EQ(Lifecycle(shell.CallsFrom(mark)), (Calls{"ReleaseVolatileObjects", "RestoreVolatileObjects"}));
  EXPECT_EQ(shell.backBufferDesc.Width, 700u);
}

TEST_F(ShellWindowTest, AltEnterAfterAFullScreenMinimiseAndRestoreReturnsToTheWindowedBounds) {
  ASSERT_EQ(Start(), S_OK);
  RECT windowBefore{};
  GetWindowRect(shell.window, &windowBefore);
  SendMessage(shell.window, WM_COMMAND, CommandToggleWindowed, 0);
  ASSERT_FALSE(shell.windowed);
  // The messages are sent directly, so the shell goes through its minimise and restore handling
  // while the window keeps its place. The restored size is that of the full-screen mode, and it
  // must not replace the windowed bounds kept for the way back.
  SendMessage(shell.window, WM_SIZE, SIZE_MINIMIZED, 0);
  SendMessage(shell.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_TRUE(shell.active);
  SendMessage(shell.window, WM_COMMAND, CommandToggleWindowed, 0);
  ASSERT_TRUE(shell.windowed);
  RECT windowAfter{};
  RECT clientAfter{};
  GetWindowRect(shell.window, &windowAfter);
  GetClientRect(shell.window, &clientAfter);
  EXPECT_EQ(windowAfter.left, windowBefore.left);
  EXPECT_EQ(windowAfter.top, windowBefore.top);
  EXPECT_EQ(windowAfter.right, windowBefore.right);
  EXPECT_EQ(windowAfter.bottom, windowBefore.bottom);
  EXPECT_EQ(clientAfter.right - clientAfter.left, 640);
  EXPECT_EQ(clientAfter.bottom - clientAfter.top, 480);
  EXPECT_EQ(shell.backBufferDesc.Width, 640u);
  EXPECT_EQ(shell.backBufferDesc.Height, 480u);
}

// A reference the game forgot makes the close of a device change fatal: one
// box, the closing sequence once, and nothing tried on the released Direct3D.
TEST(ShellDeviceChange, ADeviceStillReferencedWhenAChangeClosesItEndsTheProgramOnce) {
  struct Case {
    const char* change;
    // Chooses the route: true opens the settings dialog and answers OK, false sends the toggle
    // command. Both must end in the same single shutdown.
    bool throughDialog;
  };
  const Case cases[] = {{"Alt+Enter to another device type", false}, {"OK in the display-settings dialog", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    shell_test::FreshProcessState fresh;
    shell_test::RecordingShell shell;
    shell_test::PrepareShell(&shell);
    ASSERT_EQ(shell.Start(GetModuleHandle(nullptr)), S_OK);
    DeviceRecord reference;
    reference.deviceType = D3DDEVTYPE_REF;
    FormatCombo referenceCombo(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false);
    shell.settings.fullscreenChoice.device = &reference;
    shell.settings.fullscreenChoice.combo = &referenceCombo;
    IDirect3DDevice9* forgotten = shell.device;
    // Stands for the forgotten reference: when the shell lets go of the device, the count stays at
    // one and the close is reported as an error.
    forgotten->AddRef();
    const size_t started = shell.calls.size();
    ::testing::internal::CaptureStderr();
    if (c.throughDialog) {
      shell_test::DialogDriver driver(shell.window, {[](HWND dialog) { shell_test::PostButton(dialog, IDOK); }});
      EXPECT_EQ(shell.ChooseDeviceByDialog(), ShellErrorDeviceStillReferenced);
    } else {
      SendMessage(shell.window, WM_COMMAND, CommandToggleWindowed, 0);
    }
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountBoxes(boxes, "Shell test"), 1);
    EXPECT_NE(boxes.find("A D3D object has a non-zero reference"), std::string::npos) << boxes;
    EXPECT_EQ(Lifecycle(shell.CallsFrom(started)),
              (Calls{"ReleaseVolatileObjects", "DestroyDeviceObjects", "ShutdownOnce"}));
    EXPECT_EQ(shell.window, nullptr);
    EXPECT_EQ(shell.direct3d, nullptr);
    EXPECT_EQ(shell.device, nullptr);
    EXPECT_EQ(shell.RunMessageLoop(), 0);
    // Zero shows that the test held the last reference, so the shell had given up all of its own
    // despite the error.
    EXPECT_EQ(forgotten->Release(), 0u);
  }
}

}  // namespace
