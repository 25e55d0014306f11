// A game controller over an SDL joystick: axes scaled linearly into their set
// ranges, up to 128 buttons (bit 7 while pressed) and four hats as POVs.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dinput_local.h"

namespace dinput8 {
namespace {

// Byte offsets of lX through rglSlider[1] in DIJOYSTATE2. Entry order must match kAxisTypes, since
// one axis index selects from both.
constexpr DWORD kAxisOffsets[JoystickDevice::kAxes] = {0, 4, 8, 12, 16, 20, 24, 28};
constexpr DWORD kPovOffset = offsetof(DIJOYSTATE2, rgdwPOV);
constexpr DWORD kButtonOffset = offsetof(DIJOYSTATE2, rgbButtons);
constexpr DWORD kCentredPov = 0xFFFFFFFF;
constexpr LONG kSdlAxisLow = -32768;
// From -32768 to 32767 there are 65535 steps, which makes both ends of a range reachable.
constexpr LONG kSdlAxisSpan = 65535;

const GUID* const kAxisTypes[JoystickDevice::kAxes] = {&GUID_XAxis,  &GUID_YAxis,  &GUID_ZAxis,  &GUID_RxAxis,
                                                       &GUID_RyAxis, &GUID_RzAxis, &GUID_Slider, &GUID_Slider};

DWORD PovFromHat(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Covers the centred hat and impossible combinations such as up with down.
    default: return kCentredPov;
  }
}

DIDEVICEOBJECTINSTANCEA Object(const GUID& type, DWORD offset, DWORD kind, int instance, const char* name) {
  DIDEVICEOBJECTINSTANCEA object{};
  object.dwSize = sizeof object;
  object.guidType = type;
  object.dwOfs = offset;
  object.dwType = kind | DIDFT_MAKEINSTANCE(instance);
  std::snprintf(object.tszName, sizeof object.tszName, "%s %d", name, instance);
  return object;
}

// EnumObjects calls this with one kind at a time, so DIDFT_AXIS selects the absolute axes through
// their shared bit.
bool Wanted(DWORD flags, DWORD kind) { return flags == DIDFT_ALL || (flags & kind) != 0; }

}  // namespace

// The SDL instance id becomes the exclusive key, so two device objects for one joystick compete
// for the same hold. The device takes over the open joystick and closes it when destroyed.
JoystickDevice::JoystickDevice(DirectInput* owner, SDL_Joystick* joystick)
    : Device(owner, &c_dfDIJoystick2, SDL_JoystickInstanceID(joystick)), joystick_(joystick) {}

// SDL counts opens of the same joystick, so another device object's handle stays open.
JoystickDevice::~JoystickDevice() { SDL_JoystickClose(joystick_); }

HRESULT JoystickDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) {
  if (callback == nullptr) return E_POINTER;
  // The list is complete before the first callback runs: axes, then hats, then buttons. A callback
  // that stops early therefore sees axes first.
  std::vector<DIDEVICEOBJECTINSTANCEA> objects;
  for (int axis = 0; axis < AxisCount() && Wanted(flags, DIDFT_ABSAXIS); ++axis) {
    objects.push_back(Object(*kAxisTypes[axis], kAxisOffsets[axis], DIDFT_ABSAXIS, axis, "Axis"));
  }
  for (int pov = 0; pov < PovCount() && Wanted(flags, DIDFT_POV); ++pov) {
    objects.push_back(Object(GUID_POV, kPovOffset + 4 * pov, DIDFT_POV, pov, "Hat"));
  }
  for (int button = 0; button < ButtonCount() && Wanted(flags, DIDFT_PSHBUTTON); ++button) {
    // Each button takes one byte: button 5 is at 48 + 5 = 53.
    objects.push_back(Object(GUID_Button, kButtonOffset + button, DIDFT_PSHBUTTON, button, "Button"));
  }
  for (const DIDEVICEOBJECTINSTANCEA& object : objects) {
    if (callback(&object, context) == DIENUM_STOP) break;
  }
  return DI_OK;
}

HRESULT JoystickDevice::SetProperty(REFGUID property, LPCDIPROPHEADER header) {
  if (header == nullptr) return E_POINTER;
  if (property != DIPROP_RANGE) return DIERR_UNSUPPORTED;
  // Must come before the cast below, which reads lMin and lMax beyond the header.
  if (header->dwSize != sizeof(DIPROPRANGE) || header->dwHeaderSize != sizeof(DIPROPHEADER)) {
    return DIERR_INVALIDPARAM;
  }
  if (Acquired()) return DIERR_ACQUIRED;
  const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
  if (range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
  const int axis = AxisOfHeader(*header);
  if (axis == -2) return DIERR_NOTFOUND;
  for (int each = 0; each < kAxes; ++each) {
    // With -1 the range is stored for all eight slots, including axes this controller lacks.
    if (axis == -1 || axis == each) ranges_[each] = Range{range->lMin, range->lMax};
  }
  return DI_OK;
}

HRESULT JoystickDevice::GetDeviceState(DWORD size, LPVOID data) {
  if (data == nullptr) return E_POINTER;
  // Checked before CheckReadable, so a call with a wrong size does not use up the one report of
  // lost input.
  if (size != sizeof(DIJOYSTATE2) || !FormatSet()) return DIERR_INVALIDPARAM;
  const HRESULT readable = CheckReadable();
  if (FAILED(readable)) return readable;
  // Copies the state SDL last gathered without refreshing it; that is Poll's job.
  FillState(static_cast<DIJOYSTATE2*>(data));
  return DI_OK;
}

HRESULT JoystickDevice::Poll() {
  const HRESULT readable = CheckReadable();
  if (FAILED(readable)) return readable;
  SDL_JoystickUpdate();
  return DI_OK;
}

// The caps keep indexes inside the state record and the tables. If SDL reports an error as a
// negative count, the loops simply do not run.
int JoystickDevice::AxisCount() const { return SDL_min(SDL_JoystickNumAxes(joystick_), kAxes); }
int JoystickDevice::ButtonCount() const { return SDL_min(SDL_JoystickNumButtons(joystick_), kButtons); }
int JoystickDevice::PovCount() const { return SDL_min(SDL_JoystickNumHats(joystick_), kPovs); }

int JoystickDevice::AxisOfHeader(const DIPROPHEADER& header) const {
  if (header.dwHow == DIPH_DEVICE) return header.dwObj == 0 ? -1 : -2;
  for (int axis = 0; axis < AxisCount(); ++axis) {
    if (header.dwHow == DIPH_BYOFFSET && header.dwObj == kAxisOffsets[axis]) return axis;
    // Either axis bit is accepted, so 0x101 and 0x102 both name axis 1, while a button's 0x104
    // does not.
    if (header.dwHow == DIPH_BYID && DIDFT_GETINSTANCE(header.dwObj) == static_cast<DWORD>(axis) &&
        (DIDFT_GETTYPE(header.dwObj) & DIDFT_AXIS) != 0) {
      return axis;
    }
  }
  return -2;
}

// Linear from SDL's -32768 .. 32767 onto the range, rounded to nearest.
LONG JoystickDevice::ScaledAxis(int axis) const {
  // Shifted to 0 .. 65535 so that the division below rounds a non-negative number. The 64-bit type
  // is needed because the product with a wide range overflows 32 bits.
  const long long position = static_cast<long long>(SDL_JoystickGetAxis(joystick_, axis)) - kSdlAxisLow;
  const long long span = static_cast<long long>(ranges_[axis].high) - ranges_[axis].low;
  // With a range of -1000 .. 1000, SDL's 0 is position 32768: (32768 * 2000 + 32767) / 65535 =
  // 1000, and -1000 + 1000 = 0.
  return static_cast<LONG>(ranges_[axis].low + (position * span + kSdlAxisSpan / 2) / kSdlAxisSpan);
}

void JoystickDevice::FillState(DIJOYSTATE2* state) const {
  // Leaves axes and buttons the controller lacks at 0.
  std::memset(state, 0, sizeof *state);
  auto* bytes = reinterpret_cast<BYTE*>(state);
  for (int axis = 0; axis < AxisCount(); ++axis) {
    const LONG value = ScaledAxis(axis);
    std::memcpy(bytes + kAxisOffsets[axis], &value, sizeof value);
  }
  for (int pov = 0; pov < kPovs; ++pov) {
    // Missing hats must be set to centred explicitly, because the 0 left by the clearing means up.
    state->rgdwPOV[pov] = pov < PovCount() ? PovFromHat(SDL_JoystickGetHat(joystick_, pov)) : kCentredPov;
  }
  for (int button = 0; button < ButtonCount(); ++button) {
    state->rgbButtons[button] = SDL_JoystickGetButton(joystick_, button) != 0 ? 0x80 : 0;
  }
}

}  // namespace dinput8
