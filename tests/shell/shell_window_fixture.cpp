// The started test shell and what its window tests share.
#include "tests/shell/shell_window_fixture.h"

#include <algorithm>

namespace shell_test {

// Presets a shell, drives its window through posted input and stepped frames, and reduces its
// recorded calls to the lifecycle ones, keeping their order and repeats so that a test can compare
// whole sequences.
std::vector<std::string> Lifecycle(const std::vector<std::string>& calls) {
  static const std::vector<std::string> kLifecycle = {
      "InitOnce",    "CreateDeviceObjects", "RestoreVolatileObjects", "ReleaseVolatileObjects", "DestroyDeviceObjects",
      "ShutdownOnce"};
  std::vector<std::string> kept;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(kept), [](const std::string& call) {
    return std::find(kLifecycle.begin(), kLifecycle.end(), call) != kLifecycle.end();
  });
  return kept;
}

void PrepareShell(RecordingShell* shell) {
  shell->createWidth = 640;
  shell->createHeight = 480;
  shell->catalog.wantsDepthBuffer = true;
  shell->savedFullscreenMode = {640, 480, 60, D3DFMT_R5G6B5};
}

ShellWindowTest::~ShellWindowTest() {
  // SendMessage returns only after the window procedure has handled the close, so whatever that
  // posts is already queued when the draining loop below starts.
  if (shell.window != nullptr) SendMessage(shell.window, WM_CLOSE, 0, 0);
  // The next test's loop must not meet this one's WM_QUIT.
  MSG leftover{};
  while (PeekMessage(&leftover, nullptr, 0, 0, PM_REMOVE)) {
  }
}

HRESULT ShellWindowTest::StepAfterTimePasses() {
  Sleep(1);
  return shell.StepFrame();
}

void ShellWindowTest::PressAltEnter() {
  // Bit 29 of the message's lParam is the context code, which Windows sets while Alt is down.
  constexpr LPARAM kAltHeld = LPARAM{1} << 29;
  PostMessage(shell.window, WM_SYSKEYDOWN, VK_RETURN, kAltHeld);
}

}  // namespace shell_test
