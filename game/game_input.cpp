// The game's keyboard and controller: opening, the per-frame read into the
// InputState, and closing.
#include "game/game_application.h"

namespace {

// Opens the keyboard and at most one controller through DirectInput, and turns their state into
// one InputState per read. ReadInput writes the keys first and then merges the controller into
// them, so that order matters. The device pointers double as the record of what is open: without a
// keyboard nothing is read, and without a controller the keys stand alone. Closing sets the
// pointers back to null, so it also works after an opening that stopped halfway.
constexpr LONG kAxisRange = 1000;
// Negative because DirectInput's axes grow to the right and downwards: lX = -1000 becomes +1, the
// same sign that the left key gives.
constexpr float kAxisScale = -0.001f;  // full left or up gives +1
constexpr float kDeadZone = 0.3f;
constexpr int kControllerButtons = 128;

bool KeyDown(const BYTE* keys, BYTE code) { return (keys[code] & 0x80) != 0; }

// +1 when only the first key is down, -1 when only the second is.
float KeyAxis(const BYTE* keys, BYTE positive, BYTE negative) {
  const bool plus = KeyDown(keys, positive);
  const bool minus = KeyDown(keys, negative);
  if (plus == minus) return 0.0f;
  return plus ? 1.0f : -1.0f;
}

void ApplyKeys(const BYTE* keys, InputState* input) {
  input->upDown = KeyAxis(keys, DIK_UP, DIK_DOWN);
  input->leftRight = KeyAxis(keys, DIK_LEFT, DIK_RIGHT);
  input->shot = KeyDown(keys, DIK_Z) ? 1 : 0;
  input->pose = KeyDown(keys, DIK_P) ? 1 : 0;
  input->jump = KeyDown(keys, DIK_LSHIFT) || KeyDown(keys, DIK_X) ? 1 : 0;
  input->settingsRequest = KeyDown(keys, DIK_F2) ? 1 : 0;
}

// Values outside the zone pass unscaled: 0.2 becomes 0, while 0.5 stays 0.5.
float ApplyDeadZone(float value) { return value > -kDeadZone && value < kDeadZone ? 0.0f : value; }

// The button number can come straight from "display.dat", so it is checked before it indexes the
// array; -1 or 128 simply counts as not pressed.
bool ButtonPressed(const DIJOYSTATE2& state, std::int32_t button) {
  return button >= 0 && button < kControllerButtons && (state.rgbButtons[button] & 0x80) != 0;
}

// Takes the pointer by reference so that the member itself ends null and a second call does
// nothing.
template <class Device>
void ReleaseDevice(Device*& device) {
  if (device == nullptr) return;
  device->Unacquire();
  device->Release();
  device = nullptr;
}

}  // namespace

HRESULT GameApplication::OpenInputDevices(HWND window) {
  HRESULT result = DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                      reinterpret_cast<void**>(&directInput), nullptr);
  if (FAILED(result)) return result;
  result = directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr);
  if (FAILED(result)) return result;
  result = keyboard->SetDataFormat(&c_dfDIKeyboard);
  if (FAILED(result)) return result;
  result = keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY);
  if (FAILED(result)) return result;
  // The result is ignored because a foreground device cannot be acquired while the window is in
  // the background; ReadInput tries again after each failed read.
  keyboard->Acquire();
  // The enumeration runs its callback before it returns, so the controller member is already
  // settled on the next line.
  directInput->EnumDevices(DI8DEVCLASS_GAMECTRL, TakeFirstController, this, DIEDFL_ATTACHEDONLY);
  if (controller == nullptr) return S_OK;
  return OpenController(window);
}

HRESULT GameApplication::OpenController(HWND window) {
  HRESULT result = controller->SetDataFormat(&c_dfDIJoystick2);
  if (FAILED(result)) return result;
  result = controller->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  if (FAILED(result)) return result;
  // The ranges are set before Acquire, since DirectInput refuses to change this property on an
  // acquired device.
  result = controller->EnumObjects(SetAxisRange, controller, DIDFT_ALL);
  if (FAILED(result)) return result;
  controller->Acquire();
  return S_OK;
}

BOOL GameApplication::TakeFirstController(LPCDIDEVICEINSTANCEA device, LPVOID application) {
  auto* self = static_cast<GameApplication*>(application);
  const HRESULT created = self->directInput->CreateDevice(device->guidInstance, &self->controller, nullptr);
  // A controller that cannot be created is passed over, and the next attached one gets its turn.
  return SUCCEEDED(created) ? DIENUM_STOP : DIENUM_CONTINUE;
}

BOOL GameApplication::SetAxisRange(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID controller) {
  // The enumeration also reports buttons and hats, which have no range to set.
  if ((object->dwType & (DIDFT_RELAXIS | DIDFT_ABSAXIS)) == 0) return DIENUM_CONTINUE;
  DIPROPRANGE range{};
  range.diph.dwSize = sizeof range;
  range.diph.dwHeaderSize = sizeof range.diph;
  range.diph.dwObj = object->dwType;
  range.diph.dwHow = DIPH_BYID;
  range.lMin = -kAxisRange;
  range.lMax = kAxisRange;
  const HRESULT set = static_cast<IDirectInputDevice8*>(controller)->SetProperty(DIPROP_RANGE, &range.diph);
  return FAILED(set) ? DIENUM_STOP : DIENUM_CONTINUE;
}

void GameApplication::ReadInput(InputState* input) {
  if (keyboard == nullptr) return;
  BYTE keys[256];
  if (FAILED(keyboard->GetDeviceState(sizeof keys, keys))) {
    // This only prepares the next read; the caller's input keeps its earlier values for this one.
    keyboard->Acquire();
    return;
  }
  ApplyKeys(keys, input);
  if (controller == nullptr) return;
  DIJOYSTATE2 state;
  if (FAILED(ReadControllerState(&state))) return;
  AddController(state, input);
}

HRESULT GameApplication::ReadControllerState(DIJOYSTATE2* state) {
  HRESULT result = controller->Poll();
  if (FAILED(result)) {
    // The stand-in never answers an acquisition that cannot succeed with DIERR_INPUTLOST.
    while (controller->Acquire() == DIERR_INPUTLOST) continue;
    // Returns the poll's failure even when the device was just acquired again, so the state is not
    // filled and the caller must not use it.
    return result;
  }
  result = controller->GetDeviceState(sizeof *state, state);
  if (FAILED(result)) controller->Acquire();
  return result;
}

// The stick adds to the keys without a clamp, so a key and the stick pushed
// the same way give 2.
void GameApplication::AddController(const DIJOYSTATE2& state, InputState* input) const {
  // The dead zone applies to the sum, not to the stick alone: the left key with lX = 200 gives 1 -
  // 0.2 = 0.8, while lX = 200 by itself gives 0.
  input->leftRight = ApplyDeadZone(input->leftRight + static_cast<float>(state.lX) * kAxisScale);
  input->upDown = ApplyDeadZone(input->upDown + static_cast<float>(state.lY) * kAxisScale);
  input->shot = input->shot != 0 || ButtonPressed(state, buttonMap.shot) ? 1 : 0;
  input->jump = input->jump != 0 || ButtonPressed(state, buttonMap.jump) ? 1 : 0;
  input->pose = input->pose != 0 || ButtonPressed(state, buttonMap.pose) ? 1 : 0;
}

void GameApplication::CloseInputDevices() {
  ReleaseDevice(keyboard);
  ReleaseDevice(controller);
  if (directInput != nullptr) {
    directInput->Release();
    directInput = nullptr;
  }
}
