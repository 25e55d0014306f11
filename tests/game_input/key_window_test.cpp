// Real key presses, sent to a real window under X with xdotool, reach the
// game's InputState through the window's message pump and the keyboard device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/game_application.h"

namespace {

// Opens a real window, has xdotool press keys in the X server, and checks what ReadInput makes of
// them. Since key events and focus changes arrive at their own pace, the tests wait through
// PumpUntil, which alternates message handling with input reads until a condition holds or the
// turns run out. The fixture opens the input devices only once its window is active. The second
// test moves the focus away and back to see the keyboard lost and regained.
constexpr char kClassName[] = "KeyWindowTest";
constexpr int kPumpLimit = 1000;  // turns of 5 ms: generous for a loaded machine

struct KeyCase {
  const char* xdotoolName;
  std::function<bool(const InputState&)> seen;
};

class KeyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    window = CreateWindowExA(0, kClassName, "Key Window Test", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // Here the pump runs without a keyboard, as the devices are opened on the next line.
    ASSERT_TRUE(PumpUntil([this] { return GetActiveWindow() == window; }));
    ASSERT_EQ(app.OpenInputDevices(window), S_OK);
  }
  void TearDown() override {
    app.CloseInputDevices();
    DestroyWindow(window);
    // A class cannot be unregistered while one of its windows exists, so the window is destroyed
    // first.
    UnregisterClassA(kClassName, nullptr);
  }

  // Runs the message loop's pump, then reads input, until the condition holds.
  bool PumpUntil(const std::function<bool()>& condition, int turns = kPumpLimit) {
    for (int turn = 0; turn < turns; ++turn) {
      MSG message;
      // Empties the whole queue before each read, so focus changes are handled before the keyboard
      // is asked.
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      if (app.keyboard != nullptr) app.ReadInput(&input);
      // Tested before the first sleep, so a condition that already holds costs no wait.
      if (condition()) return true;
      Sleep(5);
    }
    return false;
  }

  static void Xdotool(const std::string& action, const char* key) {
    // The shell splits the joined string, so names with blanks need their own quotes. A failed
    // assertion leaves only this helper; the test goes on.
    ASSERT_EQ(std::system(("xdotool " + action + " " + key).c_str()), 0);
  }

  HWND window = nullptr;
  GameApplication app;
  InputState input{};
};

TEST_F(KeyWindowTest, PlayKeysReachTheInputState) {
  const KeyCase cases[] = {
      {"z", [](const InputState& in) { return in.shot == 1; }},
      {"Up", [](const InputState& in) { return in.upDown == 1.0f; }},
      {"Down", [](const InputState& in) { return in.upDown == -1.0f; }},
      {"Left", [](const InputState& in) { return in.leftRight == 1.0f; }},
      {"Right", [](const InputState& in) { return in.leftRight == -1.0f; }},
      {"Shift_L", [](const InputState& in) { return in.jump == 1; }},
      {"x", [](const InputState& in) { return in.jump == 1; }},
      {"p", [](const InputState& in) { return in.pose == 1; }},
      {"F2", [](const InputState& in) { return in.settingsRequest == 1; }},
  };
  // Covers every field the cases look at, so no key can leave something behind.
  const auto idle = [this] {
    return input.shot == 0 && input.jump == 0 && input.pose == 0 && input.settingsRequest == 0 &&
           input.upDown == 0.0f && input.leftRight == 0.0f;
  };
  for (const KeyCase& each : cases) {
    SCOPED_TRACE(each.xdotoolName);
    Xdotool("keydown", each.xdotoolName);
    EXPECT_TRUE(PumpUntil([&] { return each.seen(input); }));
    Xdotool("keyup", each.xdotoolName);
    // Waits for the release before the next key. Shift_L and x both give jump, so without this x
    // could pass on what Shift_L left.
    EXPECT_TRUE(PumpUntil(idle));
  }
}

TEST_F(KeyWindowTest, LeavingTheForegroundLosesTheKeysUntilTheWindowReturns) {
  HWND other = CreateWindowExA(0, kClassName, "Other Window", WS_OVERLAPPEDWINDOW, 400, 0, 320, 240, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(other, SW_SHOW);
  // The condition is never true, so this is simply a wait of 20 turns, at least 100 ms, with
  // messages handled meanwhile.
  PumpUntil([] { return false; }, 20);  // let the X server map it
  // Without a window manager only the X server moves the focus.
  Xdotool("search --name", "'Other Window' windowfocus --sync");
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == other; }));
  BYTE keys[256];
  EXPECT_EQ(app.keyboard->GetDeviceState(sizeof keys, keys), DIERR_NOTACQUIRED);  // ReadInput already saw it lost
  // Acquiring is refused while the other window has the foreground.
  EXPECT_EQ(app.keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);

  Xdotool("search --name", "'Key Window Test' windowfocus --sync");
  ASSERT_TRUE(PumpUntil([this] { return GetActiveWindow() == window; }));
  Xdotool("keydown", "z");
  // No explicit Acquire is made here: the reads inside PumpUntil must have regained the keyboard
  // for z to be seen.
  EXPECT_TRUE(PumpUntil([this] { return input.shot == 1; }));  // acquired again by the failed reads
  Xdotool("keyup", "z");
  // Must go before TearDown, which unregisters the class both windows share.
  DestroyWindow(other);
}

}  // namespace
