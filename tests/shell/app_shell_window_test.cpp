// The shell over the real window and Direct3D stand-ins: start-up and
// closing, the pause count and the clock, frames, device loss and reset,
// and the order of the game's device operations around each.
#include <d3d9_simulation.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/frame_clock.h"
#include "tests/shell/shell_window_fixture.h"

namespace {

using shell_test::CountBoxes;
using shell_test::Lifecycle;
using shell_test::ShellWindowTest;
using Calls = std::vector<std::string>;

// The tests drive a recording shell through Start, window messages, StepFrame and RunMessageLoop,
// then compare the names in shell.calls with the expected order. A test that cares about one phase
// notes the size of shell.calls first and reads from that mark on. Failures are injected by step
// name through the failures map, and onAdvance runs code in the middle of a frame. Error boxes are
// counted in captured stderr, so the capture has to begin before the call that may report.
// PauseCount and FrameClock live outside the shell object, so pauses and clock stops are balanced
// within a test.
TEST_F(ShellWindowTest, StartOpensAWindowedDeviceAfterTheOneTimeInitialisation) {
  ASSERT_EQ(Start(), S_OK);
  EXPECT_EQ(Lifecycle(shell.calls), (Calls{"InitOnce", "CreateDeviceObjects", "RestoreVolatileObjects"}));
  EXPECT_TRUE(shell.active);
  EXPECT_EQ(PauseCount, 0);
  ASSERT_NE(shell.device, nullptr);
  EXPECT_TRUE(shell.windowed);
  EXPECT_TRUE(shell.deviceObjectsReady);
  EXPECT_TRUE(shell.volatileObjectsReady);
  EXPECT_EQ(shell.backBufferDesc.Width, 640u);
  EXPECT_EQ(shell.backBufferDesc.Height, 480u);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(shell.window, GWL_STYLE)), 0x10CB0000u);
  // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
  // the rest of the text open.
  EXPECT_EQ(std::string(shell.deviceStatsText).rfind("HAL (pure hw vp): ", 0), 0u) << shell.deviceStatsText;
  EXPECT_LE(std::string(shell.deviceStatsText).size(), 89u);
}

TEST_F(ShellWindowTest, ClosingReleasesEverythingAndEndsTheLoop) {
  ASSERT_EQ(Start(), S_OK);
  const size_t started = shell.calls.size();
  ::testing::internal::CaptureStderr();
  SendMessage(shell.window, WM_CLOSE, 0, 0);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  // Teardown runs in the reverse order of Start: volatile objects, then device objects, then the
  // one-time part.
  EXPECT_EQ(Lifecycle(shell.CallsFrom(started)),
            (Calls{"ReleaseVolatileObjects", "DestroyDeviceObjects", "ShutdownOnce"}));
  EXPECT_EQ(shell.device, nullptr);
  EXPECT_EQ(shell.direct3d, nullptr);
  EXPECT_EQ(shell.window, nullptr);
  // The device's last reference went with it: no "still referenced" box.
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 0);
  // With the window already gone the loop has to return at once instead of waiting for messages.
  EXPECT_EQ(shell.RunMessageLoop(), 0);
}

// A step that fails is itself undone, along with the steps before it, so a failing InitOnce is
// still followed by ShutdownOnce. Steps after the failing one neither run nor get undone.
TEST_F(ShellWindowTest, FailedDeviceObjectsAreUndoneInOrderAndEndTheStart) {
  struct Case {
    const char* failing;
    Calls expected;
  };
  const Case cases[] = {
      {"InitOnce", {"InitOnce", "ShutdownOnce"}},
      {"CreateDeviceObjects", {"InitOnce", "CreateDeviceObjects", "DestroyDeviceObjects", "ShutdownOnce"}},
      {"RestoreVolatileObjects",
       {"InitOnce", "CreateDeviceObjects", "RestoreVolatileObjects", "ReleaseVolatileObjects", "DestroyDeviceObjects",
        "ShutdownOnce"}},
  };
  for (const Case& c : cases) {
    // Declared before the shell, so it is destroyed after it, and each case ends with both gone
    // before the next begins.
    shell_test::FreshProcessState fresh;
    shell_test::RecordingShell failing;
    PrepareShell(&failing);
    failing.failures[c.failing] = ShellErrorMissingMedia;
    ::testing::internal::CaptureStderr();
    // Start hands back the failing step's own code, and the box text checked below is chosen from
    // that same code.
    EXPECT_EQ(failing.Start(GetModuleHandle(nullptr)), ShellErrorMissingMedia) << c.failing;
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lifecycle(failing.calls), c.expected) << c.failing;
    EXPECT_EQ(CountBoxes(boxes, "Shell test"), 1) << c.failing;
    EXPECT_NE(boxes.find("Could not load required media.\n\nThis sample will now exit."), std::string::npos);
    EXPECT_EQ(failing.window, nullptr);
    EXPECT_EQ(failing.direct3d, nullptr);
    EXPECT_EQ(failing.RunMessageLoop(), 0);
  }
}

// The pause count goes 1, 2, 1, 0 here, and the shell is active again only at 0.
TEST_F(ShellWindowTest, NestedPausesStopTheClockOnceAndStartItWhenAllAreResumed) {
  ASSERT_EQ(Start(), S_OK);
  shell.SetPaused(true);
  EXPECT_FALSE(shell.active);
  EXPECT_EQ(FrameClock(ClockDelta), 0.0);
  shell.SetPaused(true);
  shell.SetPaused(false);
  EXPECT_FALSE(shell.active);
  EXPECT_EQ(PauseCount, 1);
  // Lets real time pass, so that a zero delta afterwards shows a stopped clock and not merely two
  // quick calls.
  Sleep(2);
  EXPECT_EQ(FrameClock(ClockDelta), 0.0);
  shell.SetPaused(false);
  EXPECT_TRUE(shell.active);
  Sleep(2);
  EXPECT_GT(FrameClock(ClockDelta), 0.0);
}

TEST_F(ShellWindowTest, AFrameWithNoElapsedTimeDrawsNothing) {
  ASSERT_EQ(Start(), S_OK);
  const size_t started = shell.calls.size();
  // A stopped clock gives a delta of zero, which makes StepFrame succeed without calling any of
  // the frame steps.
  FrameClock(ClockStop);
  EXPECT_EQ(shell.StepFrame(), S_OK);
  EXPECT_EQ(shell.CallsFrom(started), Calls{});
  FrameClock(ClockStart);
  Sleep(2);
  EXPECT_EQ(shell.StepFrame(), S_OK);
  EXPECT_EQ(shell.CallsFrom(started), (Calls{"AdvanceFrame", "DrawFrame", "RefreshStatsText"}));
  EXPECT_GT(shell.frameSeconds, 0.0f);
}

// Four turns are needed: the first notices the loss, the second finds the device still lost, the
// third resets it and the fourth draws. The mark is taken after the first turn and serves both the
// second and third, since the second adds no calls.
TEST_F(ShellWindowTest, ALostDeviceDrawsNothingUntilItHasBeenReset) {
  ASSERT_EQ(Start(), S_OK);
  D3D9SimulateDeviceLoss(shell.device);
  StepAfterTimePasses();
  EXPECT_TRUE(shell.deviceLost);
  size_t mark = shell.calls.size();
  // Lost: nothing can be done yet.
  StepAfterTimePasses();
  EXPECT_EQ(shell.CallsFrom(mark), Calls{});
  // Resettable: the volatile objects go and come back, and still nothing is drawn.
  StepAfterTimePasses();
  EXPECT_EQ(shell.CallsFrom(mark), (Calls{"ReleaseVolatileObjects", "RestoreVolatileObjects"}));
  // The flag outlives the reset itself and is cleared on the next turn, which is also the first to
  // draw.
  EXPECT_TRUE(shell.deviceLost);
  mark = shell.calls.size();
  StepAfterTimePasses();
  EXPECT_FALSE(shell.deviceLost);
  EXPECT_EQ(shell.CallsFrom(mark), (Calls{"AdvanceFrame", "DrawFrame", "RefreshStatsText"}));
  // A reset keeps the device, so the objects that survive it must not be destroyed.
  EXPECT_EQ(shell.Count("DestroyDeviceObjects"), 0);
}

TEST_F(ShellWindowTest, QuitRequestedDuringAFrameClosesAtTheEndOfThatTurn) {
  ASSERT_EQ(Start(), S_OK);
  // The request comes during AdvanceFrame, yet DrawFrame still runs once, because the loop acts on
  // the flag after the frame.
  shell.onAdvance = [this] { shell.quitRequested = true; };
  EXPECT_EQ(shell.RunMessageLoop(), 0);
  EXPECT_EQ(shell.Count("AdvanceFrame"), 1);
  EXPECT_EQ(shell.Count("DrawFrame"), 1);
  EXPECT_EQ(shell.Count("ShutdownOnce"), 1);
  EXPECT_EQ(shell.window, nullptr);
}

TEST_F(ShellWindowTest, AFailedFrameClosesTheWindowWithoutABox) {
  ASSERT_EQ(Start(), S_OK);
  // The failure stays in force for further frames, so a DrawFrame count of 1 shows that the loop
  // did not try again.
  shell.failures["DrawFrame"] = E_FAIL;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(shell.RunMessageLoop(), 0);
  EXPECT_EQ(CountBoxes(::testing::internal::GetCapturedStderr(), "Shell test"), 0);
  EXPECT_EQ(shell.Count("DrawFrame"), 1);
  EXPECT_EQ(shell.Count("RefreshStatsText"), 0);
  EXPECT_EQ(shell.Count("ShutdownOnce"), 1);
}

TEST_F(ShellWindowTest, AFatalReportDuringTheUpdateLeavesNothingToDraw) {
  ASSERT_EQ(Start(), S_OK);
  // The fatal report closes the window while StepFrame is still running, so the step has to notice
  // this after the update and return S_OK without drawing on a device that is gone.
  shell.onAdvance = [this] { shell.ReportError(ShellErrorDeviceReset, ErrorFatal); };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(StepAfterTimePasses(), S_OK);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shell.window, nullptr);
  EXPECT_EQ(shell.Count("DrawFrame"), 0);
  EXPECT_EQ(shell.Count("ShutdownOnce"), 1);
}

TEST_F(ShellWindowTest, OnlyTheFirstFatalBoxIsShownAndItClosesTheWindow) {
  ASSERT_EQ(Start(), S_OK);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(shell.ReportError(D3DERR_OUTOFVIDEOMEMORY, ErrorFatal), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(shell.window, nullptr);
  EXPECT_EQ(shell.Count("ShutdownOnce"), 1);
  // Later reports, fatal or warning, still return the code they were given but add no box, so the
  // count below stays at 1.
  EXPECT_EQ(shell.ReportError(ShellErrorDeviceReset, ErrorFatal), ShellErrorDeviceReset);
  EXPECT_EQ(shell.ReportError(E_FAIL, ErrorWarning), E_FAIL);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 1);
  EXPECT_NE(boxes.find("Not enough video memory.\n\nThis sample will now exit."), std::string::npos);
}

TEST_F(ShellWindowTest, APaintWhilePausedDrawsTheLastState) {
  ASSERT_EQ(Start(), S_OK);
  const size_t started = shell.calls.size();
  SendMessage(shell.window, WM_PAINT, 0, 0);
  EXPECT_EQ(shell.Count("DrawFrame"), 0);
  shell.SetPaused(true);
  SendMessage(shell.window, WM_PAINT, 0, 0);
  // Only DrawFrame is recorded: the paint does not advance the game, and the paint sent while
  // active added nothing.
  EXPECT_EQ(shell.CallsFrom(started), Calls{"DrawFrame"});
  shell.SetPaused(false);
}

TEST_F(ShellWindowTest, WindowMessagesPauseAndAnswerAsTheShellDecides) {
  ASSERT_EQ(Start(), S_OK);
  SendMessage(shell.window, WM_ENTERMENULOOP, 0, 0);
  EXPECT_FALSE(shell.active);
  SendMessage(shell.window, WM_EXITMENULOOP, 0, 0);
  EXPECT_TRUE(shell.active);
  EXPECT_EQ(SendMessage(shell.window, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), TRUE);
  MINMAXINFO limits{};
  SendMessage(shell.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 100);
  EXPECT_EQ(limits.ptMinTrackSize.y, 100);
  // Full screen refuses exactly these system commands; a caption drag's
  // SC_MOVE with low bits set goes to the window's default handling.
  shell.windowed = false;
  // Here 1 means the command was refused and 0 is the answer of the default handling. Only the
  // shell's windowed flag was changed, not the window itself, and it is put back at the end.
  EXPECT_EQ(SendMessage(shell.window, WM_SYSCOMMAND, SC_MOVE, 0), 1);
  EXPECT_EQ(SendMessage(shell.window, WM_SYSCOMMAND, SC_KEYMENU, 0), 1);
  EXPECT_EQ(SendMessage(shell.window, WM_SYSCOMMAND, SC_MOVE | 2, 0), 0);
  EXPECT_EQ(SendMessage(shell.window, WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(SendMessage(shell.window, WM_SETCURSOR, 0, 0), TRUE);
  shell.windowed = true;
}

TEST_F(ShellWindowTest, MinimisingPausesAndRestoringResumesWithAResizeCheck) {
  ASSERT_EQ(Start(), S_OK);
  SendMessage(shell.window, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_FALSE(shell.active);
  const size_t mark = shell.calls.size();
  // MAKELPARAM packs the client width into the low word and the height into the high word. This
  // first restore undoes the pause made by minimising.
  SendMessage(shell.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_TRUE(shell.active);
  // The client size did not change, so the check resets nothing.
  EXPECT_EQ(Lifecycle(shell.CallsFrom(mark)), Calls{});
  // A restore from neither state leaves the pause count alone.
  SendMessage(shell.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_EQ(PauseCount, 0);
}

}  // namespace
