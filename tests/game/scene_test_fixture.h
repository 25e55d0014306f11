// A game application in a folder of its own with a keyboard the test presses,
// sound tables that log what is played, and frames of a chosen length.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_application.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/logging_clips.h"
#include "tests/support/scratch_folder.h"

namespace scene_test {

using karnoby_test::LoggingClip;
using karnoby_test::PlayedClip;

// The application with the shell's fields the game reads opened to the tests.
class TestApplication : public GameApplication {
 public:
  using AppShell::backBufferDesc;
  using AppShell::device;
  using AppShell::frameSeconds;
  using AppShell::quitRequested;
  using AppShell::savedFullscreenMode;
  using AppShell::settings;
  using AppShell::startFullscreen;
  using AppShell::windowed;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Reads "display.dat" and opens the title, as the program starts.
  void StartApplication();
  void StopApplication();
  // One displayed frame of the given length with these keys held.
  void Frame(const std::vector<BYTE>& keys = {}, float seconds = 0.0166f);
  // Holds the keys for one frame and releases them in the next.
  void Tap(const std::vector<BYTE>& keys);
  int CountPlayed(int slot) const;
  std::vector<std::uint8_t> FileBytes(const char* name) const;
  void WriteBytes(const char* name, const std::vector<std::uint8_t>& bytes) const;

  // The game reads and writes its files in the working directory.
  karnoby_test::ScratchFolder scratch{"scene_test", karnoby_test::ScratchFolder::Enter::Yes};
  const std::filesystem::path folder = scratch.Path();
  std::vector<PlayedClip> played;
  karnoby_test::LoggingClips clips{&played};
  TestApplication* app = nullptr;
  FakeKeyboard* keyboard = nullptr;  // the application releases it
};

}  // namespace scene_test
