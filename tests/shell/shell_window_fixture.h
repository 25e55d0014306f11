// A recording shell started over the real window and Direct3D stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/recording_shell.h"

namespace shell_test {

// The game's one-time and device-object operations among the calls, in order.
std::vector<std::string> Lifecycle(const std::vector<std::string>& calls);

// The sizes and wishes the game gives its shell before starting it.
void PrepareShell(RecordingShell* shell);

class ShellWindowTest : public ::testing::Test {
 protected:
  ShellWindowTest() { PrepareShell(&shell); }
  ~ShellWindowTest() override;

  HRESULT Start() { return shell.Start(GetModuleHandle(nullptr)); }
  // One frame, once the clock has surely moved on.
  HRESULT StepAfterTimePasses();
  // Sends Alt+Enter as the keyboard would.
  void PressAltEnter();

  FreshProcessState fresh;
  RecordingShell shell;
};

}  // namespace shell_test
