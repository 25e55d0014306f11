// ReadInput with a keyboard state and a virtual controller under the test's
// control: key axes, the stick's scale and dead zone, the button map, and
// reads that fail.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "game/game_application.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/virtual_controller.h"

namespace {

// Drives ReadInput without a window, using a fake keyboard put straight into the application and a
// virtual pad reached through real DirectInput. Each test sets keys, axes or buttons, calls Read
// and compares the returned state. The same InputState is passed in every time, so what a read
// leaves alone is still there after the next one. Tests that need the pad attach it first; the
// others run with the keyboard alone.
BOOL TakeFirst(LPCDIDEVICEINSTANCEA device, LPVOID out) {
  *static_cast<GUID*>(out) = device->guidInstance;
  return DIENUM_STOP;
}

class ReadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real DirectInput object is needed for finding and creating the pad's device in
    // AttachController.
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                 reinterpret_cast<void**>(&app.directInput), nullptr),
              DI_OK);
    app.keyboard = keyboard;
  }
  void TearDown() override {
    // The application lets go of its devices before the virtual pad behind them is removed.
    app.CloseInputDevices();
    pad.reset();
  }

  // The controller as the game sets it up, except that no window is needed.
  void AttachController() {
    pad = std::make_unique<VirtualController>(2, 128, 0);
    GUID instance{};
    // TakeFirst stops at the first attached controller. If there is none, instance stays zero and
    // creating the device fails the test.
    ASSERT_EQ(app.directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeFirst, &instance, DIEDFL_ATTACHEDONLY), DI_OK);
    ASSERT_EQ(app.directInput->CreateDevice(instance, &app.controller, nullptr), DI_OK);
    ASSERT_EQ(app.controller->SetDataFormat(&c_dfDIJoystick2), DI_OK);
    ASSERT_EQ(app.controller->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    // Sets the scale the stick cases count on: with -1000 to 1000, a position of 400 reads as 0.4.
    DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, -1000, 1000};
    ASSERT_EQ(app.controller->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
    ASSERT_EQ(app.controller->Acquire(), DI_OK);
  }

  // Returns a copy, so a test can keep one reading while the shared input goes on to the next.
  InputState Read() {
    app.ReadInput(&input);
    return input;
  }

  GameApplication app;
  // Kept as a second pointer so that tests can press keys and set results; it is not to be deleted
  // here.
  FakeKeyboard* keyboard = new FakeKeyboard();  // the application releases it
  std::unique_ptr<VirtualController> pad;
  InputState input{};
};

struct KeyCase {
  std::initializer_list<BYTE> keys;
  float upDown, leftRight;
  int shot, jump, pose, settings;
};

TEST_F(ReadInputTest, KeysGiveAxesAndButtons) {
  const KeyCase cases[] = {
      {{DIK_UP}, 1, 0, 0, 0, 0, 0},          {{DIK_DOWN}, -1, 0, 0, 0, 0, 0},
      {{DIK_UP, DIK_DOWN}, 0, 0, 0, 0, 0, 0}, {{DIK_LEFT}, 0, 1, 0, 0, 0, 0},
      {{DIK_RIGHT}, 0, -1, 0, 0, 0, 0},      {{DIK_LEFT, DIK_RIGHT}, 0, 0, 0, 0, 0, 0},
      {{DIK_Z}, 0, 0, 1, 0, 0, 0},           {{DIK_LSHIFT}, 0, 0, 0, 1, 0, 0},
      {{DIK_X}, 0, 0, 0, 1, 0, 0},           {{DIK_P}, 0, 0, 0, 0, 1, 0},
      {{DIK_F2}, 0, 0, 0, 0, 0, 1},          {{DIK_C, DIK_SPACE}, 0, 0, 0, 0, 0, 0},
  };
  for (const KeyCase& each : cases) {
    // Pressed keys stay down in the fake until released, so each case starts from none.
    keyboard->ReleaseAll();
    for (BYTE key : each.keys) keyboard->Press(key);
    // Opposite keys cancel, 1 - 1 = 0, and C with Space shows that keys without a meaning change
    // nothing.
    const InputState read = Read();
    SCOPED_TRACE(static_cast<int>(*each.keys.begin()));
    EXPECT_EQ(read.upDown, each.upDown);
    EXPECT_EQ(read.leftRight, each.leftRight);
    EXPECT_EQ(read.shot, each.shot);
    EXPECT_EQ(read.jump, each.jump);
    EXPECT_EQ(read.pose, each.pose);
    EXPECT_EQ(read.settingsRequest, each.settings);
  }
}

TEST_F(ReadInputTest, ReadingLeavesThePreviousValuesAndF2StaysSetWhileHeld) {
  keyboard->Press(DIK_Z);
  keyboard->Press(DIK_F2);
  Read();
  // Two reads with the keys held: settingsRequest is a level, not a single pulse, and shot from
  // the first read is not copied to prevShot by the second.
  const InputState second = Read();
  EXPECT_EQ(second.prevShot, 0);  // the scene machine refreshes them
  EXPECT_EQ(second.shot, 1);
  EXPECT_EQ(second.settingsRequest, 1);
}

struct StickCase {
  int x, y;       // in the -1000 .. 1000 range
  bool upKey;
  float leftRight, upDown;
};

TEST_F(ReadInputTest, StickScalesAddsToKeysAndHasADeadZone) {
  AttachController();
  // The stick's sign is turned round: x = -400 gives leftRight 0.4 and y = 400 gives upDown -0.4.
  // The key's 1 is added, so Up with y = -1000 gives 2 and with y = 1000 gives 0. A position of
  // 250 counts as nothing, while 300 already counts in full as 0.3.
  const StickCase cases[] = {
      {0, -1000, true, 0.0f, 2.0f},     // key and stick the same way, no clamp
      {0, -250, false, 0.0f, 0.0f},     // inside the dead zone
      {-400, 0, false, 0.4f, 0.0f},
      {0, 400, false, 0.0f, -0.4f},
      {0, -300, false, 0.0f, 0.3f},     // the edge itself stays
      {300, 0, false, -0.3f, 0.0f},
      {1000, 0, false, -1.0f, 0.0f},
      {0, 1000, true, 0.0f, 0.0f},      // key up, stick fully down
  };
  for (const StickCase& each : cases) {
    SCOPED_TRACE(testing::Message() << each.x << "," << each.y);
    // Both axes are set in every case, so only the key needs clearing.
    keyboard->ReleaseAll();
    if (each.upKey) keyboard->Press(DIK_UP);
    pad->SetAxis(0, each.x);
    pad->SetAxis(1, each.y);
    const InputState read = Read();
    EXPECT_FLOAT_EQ(read.leftRight, each.leftRight);
    EXPECT_FLOAT_EQ(read.upDown, each.upDown);
  }
}

TEST_F(ReadInputTest, ButtonMapReadsButtonsUpTo127Only) {
  AttachController();
  // The entries are for shot, jump and pose. Button 127 is the last that can be read; 128 and -1
  // must give nothing.
  app.buttonMap = ButtonMap{127, 128, -1};
  pad->SetButton(127, true);
  // Held so that an out-of-range entry taken for button 0 would show up as a jump or pose.
  pad->SetButton(0, true);
  InputState read = Read();
  EXPECT_EQ(read.shot, 1);
  EXPECT_EQ(read.jump, 0);
  EXPECT_EQ(read.pose, 0);
  // The same two buttons under another map: shot now looks at button 5, which is up, while jump
  // finds 0 and pose finds 127.
  app.buttonMap = ButtonMap{5, 0, 127};
  read = Read();
  EXPECT_EQ(read.shot, 0);
  EXPECT_EQ(read.jump, 1);
  EXPECT_EQ(read.pose, 1);
}

TEST_F(ReadInputTest, FailedKeyboardReadKeepsTheValuesAndAcquiresAgain) {
  AttachController();
  keyboard->Press(DIK_UP);
  keyboard->Press(DIK_Z);
  // Fills the state with upDown 1 and shot 1, the values the failing read has to keep.
  Read();
  // With the keys up, a read that wrongly went through would clear both values.
  keyboard->ReleaseAll();
  keyboard->readResult = DIERR_INPUTLOST;
  pad->SetButton(0, true);
  const InputState read = Read();
  EXPECT_EQ(read.upDown, 1.0f);
  EXPECT_EQ(read.shot, 1);  // the controller's button is not added either
  // Nothing in the set-up acquires the fake, so the one count comes from the failed read.
  EXPECT_EQ(keyboard->acquires, 1);
}

TEST_F(ReadInputTest, ControllerThatFailsToPollAddsNothingThatFrame) {
  AttachController();
  keyboard->Press(DIK_LEFT);
  pad->SetAxis(0, -1000);
  app.buttonMap = ButtonMap{0, 1, 2};
  pad->SetButton(0, true);
  // An unacquired device cannot be polled, which makes the next read fail for the pad but not for
  // the keyboard.
  ASSERT_EQ(app.controller->Unacquire(), DI_OK);
  InputState read = Read();
  EXPECT_EQ(read.leftRight, 1.0f);  // the key alone
  EXPECT_EQ(read.shot, 0);
  read = Read();  // acquired again by the failed frame
  // Key and stick together: 1 from Left plus 1 from x = -1000.
  EXPECT_EQ(read.leftRight, 2.0f);
  EXPECT_EQ(read.shot, 1);
}

TEST_F(ReadInputTest, WithoutKeyboardNothingChanges) {
  app.keyboard->Release();
  // Cleared because the reference has just been given up; the fixture's own keyboard pointer must
  // not be used from here on either.
  app.keyboard = nullptr;
  // A value no key gives, so it can only be there afterwards if the read left it alone.
  input.upDown = 0.5f;
  const InputState read = Read();
  EXPECT_EQ(read.upDown, 0.5f);
  EXPECT_EQ(read.prevUpDown, 0.0f);
}

}  // namespace
