// The controller side of the DirectInput stand-in over SDL virtual joysticks:
// enumeration, objects, ranges, state, acquisition and a controller that goes.
#include <dinput.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/virtual_controller.h"

namespace {

// `out` must point to a vector of GUIDs. Entries are appended, so a vector used twice keeps the
// earlier ones.
BOOL Collect(LPCDIDEVICEINSTANCEA device, LPVOID out) {
  static_cast<std::vector<GUID>*>(out)->push_back(device->guidInstance);
  return DIENUM_CONTINUE;
}

// Stores the whole structure, so the tests can look at types and offsets after the enumeration has
// ended.
BOOL CollectObject(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID out) {
  static_cast<std::vector<DIDEVICEOBJECTINSTANCEA>*>(out)->push_back(*object);
  return DIENUM_CONTINUE;
}

// Counts its calls through the context pointer, which shows whether the enumeration goes on after
// being told to stop.
BOOL StopAtOnce(LPCDIDEVICEINSTANCEA, LPVOID count) {
  ++*static_cast<int*>(count);
  return DIENUM_STOP;
}

// Each test gets a DirectInput object and one virtual controller. The device stays null until a
// test calls OpenReady, which prepares it but leaves acquiring to the test, since several tests
// check what happens before that.
class DirectInputJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<void**>(&input),
                                 nullptr),
              DI_OK);
    // Three axes, 128 buttons and one hat, which the object counts and button indices in the tests
    // rely on.
    pad = std::make_unique<VirtualController>(3, 128, 1);
  }
  void TearDown() override {
    // The device goes before the controller and the DirectInput object it was created from. Tests
    // that did not open one leave it null.
    if (device != nullptr) device->Release();
    pad.reset();
    input->Release();
  }

  std::vector<GUID> Controllers() {
    std::vector<GUID> found;
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &found, DIEDFL_ATTACHEDONLY), DI_OK);
    return found;
  }

  // The data format and the cooperative level are both set here, ahead of any Acquire. A failed
  // assertion leaves just this helper, not the test that called it.
  void OpenReady() {
    const auto found = Controllers();
    // The tests address the controller as the first one found, so there must be exactly one.
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(input->CreateDevice(found[0], &device, nullptr), DI_OK);
    ASSERT_EQ(device->SetDataFormat(&c_dfDIJoystick2), DI_OK);
    // A null window is enough for background access; foreground access is refused without one, as
    // the keyboard test shows.
    ASSERT_EQ(device->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  }

  // Polls first, then reads the state. The device must be acquired, or both calls fail.
  DIJOYSTATE2 State() {
    DIJOYSTATE2 state{};
    EXPECT_EQ(device->Poll(), DI_OK);
    EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
    return state;
  }

  IDirectInput8* input = nullptr;
  IDirectInputDevice8* device = nullptr;
  std::unique_ptr<VirtualController> pad;
};

TEST_F(DirectInputJoystickTest, CreationChecksVersionAndInterface) {
  void* out = nullptr;
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &out, nullptr), DIERR_OLDDIRECTINPUTVERSION);
  EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInputDevice8A, &out, nullptr), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // GUID_XAxis names a kind of axis, not a device, so there is nothing registered under it.
  EXPECT_EQ(input->CreateDevice(GUID_XAxis, &device, nullptr), DIERR_DEVICENOTREG);
}

TEST_F(DirectInputJoystickTest, EnumeratesAttachedControllersUntilTold) {
  // A local object, so it goes away at the end of the test, ahead of the fixture's own controller.
  VirtualController second(2, 4, 0);
  EXPECT_EQ(Controllers().size(), 2u);
  int calls = 0;
  EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, StopAtOnce, &calls, DIEDFL_ATTACHEDONLY), DI_OK);
  // Two controllers are attached, but the first callback already asked to stop.
  EXPECT_EQ(calls, 1);
}

TEST_F(DirectInputJoystickTest, ReportsAxesPovsAndButtons) {
  OpenReady();
  std::vector<DIDEVICEOBJECTINSTANCEA> objects;
  ASSERT_EQ(device->EnumObjects(CollectObject, &objects, DIDFT_ALL), DI_OK);
  // Axes come first, then hats, then buttons: indices 0 to 2 are axes, 3 is the hat and 4 to 131
  // are buttons.
  ASSERT_EQ(objects.size(), 3u + 1u + 128u);
  EXPECT_EQ(objects[0].guidType, GUID_XAxis);
  EXPECT_NE(objects[1].dwType & DIDFT_ABSAXIS, 0u);
  EXPECT_EQ(objects[3].guidType, GUID_POV);
  // Offsets follow the DIJOYSTATE2 layout, so the last of the 128 buttons sits 127 bytes into the
  // button array.
  EXPECT_EQ(objects.back().dwOfs, offsetof(DIJOYSTATE2, rgbButtons) + 127);
  // The callback appends, so the first result has to be removed before counting again.
  objects.clear();
  ASSERT_EQ(device->EnumObjects(CollectObject, &objects, DIDFT_AXIS), DI_OK);
  EXPECT_EQ(objects.size(), 3u);
}

TEST_F(DirectInputJoystickTest, AxesFollowTheRangeSetForThem) {
  OpenReady();
  std::vector<DIDEVICEOBJECTINSTANCEA> axes;
  ASSERT_EQ(device->EnumObjects(CollectObject, &axes, DIDFT_AXIS), DI_OK);
  // DIPH_BYID with the object's own identifier limits the range to the first axis. The y axis
  // keeps its default, which is checked at the end.
  DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), axes[0].dwType, DIPH_BYID}, -1000, 1000};
  ASSERT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
  // Both ends are now 1000, an empty range, which has to be refused.
  range.lMin = 1000;
  EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DIERR_INVALIDPARAM);
  ASSERT_EQ(device->Acquire(), DI_OK);
  // The range is still the empty one, yet the answer is about acquisition, so that check comes
  // before the one on the values.
  EXPECT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DIERR_ACQUIRED);

  // The positions are in the same units as the range just set, so each must come back unchanged.
  // -400 and 300 would show a rounding error that the ends and the centre could hide.
  const int positions[] = {-1000, -400, 0, 300, 1000};
  for (int position : positions) {
    pad->SetAxis(0, position);
    EXPECT_EQ(State().lX, position);
  }
  // The middle of 0 to 65535 is 32767.5, which comes out rounded up.
  EXPECT_EQ(State().lY, 32768);  // untouched: the default range 0 .. 65535, centred
}

TEST_F(DirectInputJoystickTest, ButtonsSetBitSevenAndHatsReadAsAngles) {
  OpenReady();
  ASSERT_EQ(device->Acquire(), DI_OK);
  pad->SetButton(127, true);
  pad->SetHat(0, SDL_HAT_RIGHT);
  const DIJOYSTATE2 state = State();
  EXPECT_EQ(state.rgbButtons[127], 0x80);
  EXPECT_EQ(state.rgbButtons[0], 0);
  // Hundredths of a degree clockwise from up, so right is 90 degrees, or 9000.
  EXPECT_EQ(state.rgdwPOV[0], 9000u);
  // The controller has one hat; the entries without a hat read as centred, with all bits set.
  EXPECT_EQ(state.rgdwPOV[1], 0xFFFFFFFFu);
}

TEST_F(DirectInputJoystickTest, ReadingNeedsAnAcquisitionAndExclusiveMeansOne) {
  OpenReady();
  DIJOYSTATE2 state{};
  EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
  EXPECT_EQ(device->Poll(), DIERR_NOTACQUIRED);
  ASSERT_EQ(device->Acquire(), DI_OK);
  EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
  // The size has to match the data format that was set, and 100 bytes is not the size of a
  // DIJOYSTATE2.
  EXPECT_EQ(device->GetDeviceState(100, &state), DIERR_INVALIDPARAM);

  IDirectInputDevice8* other = nullptr;
  // A second device object on the same controller, so the two compete for exclusive access.
  ASSERT_EQ(input->CreateDevice(Controllers()[0], &other, nullptr), DI_OK);
  ASSERT_EQ(other->SetDataFormat(&c_dfDIJoystick2), DI_OK);
  ASSERT_EQ(other->SetCooperativeLevel(nullptr, DISCL_EXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  EXPECT_EQ(other->Acquire(), DIERR_OTHERAPPHASPRIO);
  // Giving up the acquisition is enough; the first device does not have to be released.
  ASSERT_EQ(device->Unacquire(), DI_OK);
  EXPECT_EQ(other->Acquire(), DI_OK);
  // The fixture releases just its own device, so this one is released here.
  other->Release();
}

TEST_F(DirectInputJoystickTest, ControllerThatGoesAwayIsLostOnceAndCannotBeAcquired) {
  OpenReady();
  ASSERT_EQ(device->Acquire(), DI_OK);
  pad->Detach();
  // The first poll after the loss reports it and ends the acquisition, which is why the second one
  // sees a device that is not acquired.
  EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
  EXPECT_EQ(device->Poll(), DIERR_NOTACQUIRED);
  EXPECT_EQ(device->Acquire(), DIERR_NOTFOUND);
}

TEST(DirectInputKeyboardTest, ForegroundNeedsAWindowAndTheFormatComesFirst) {
  IDirectInput8* input = nullptr;
  ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, reinterpret_cast<void**>(&input),
                               nullptr),
            DI_OK);
  IDirectInputDevice8* keyboard = nullptr;
  ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
  // Neither the format nor the cooperative level has been set yet.
  EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIJoystick2), DIERR_INVALIDPARAM);
  EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_INVALIDPARAM);
  // Exclusive and nonexclusive contradict each other, so asking for both is an error.
  EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_EXCLUSIVE | DISCL_BACKGROUND),
            DIERR_INVALIDPARAM);
  ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  ASSERT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  ASSERT_EQ(keyboard->Acquire(), DI_OK);
  // One byte per key, indexed by the DIK codes.
  BYTE keys[256];
  EXPECT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
  EXPECT_EQ(keys[DIK_Z], 0);
  keyboard->Release();
  input->Release();
}

}  // namespace
