// The DirectInput object: creates the keyboard and attached joysticks, and
// enumerates the joysticks as game controllers.
#include <cstdio>
#include <cstring>

#include "dinput_local.h"

namespace dinput8 {
namespace {

// Instance GUIDs carry the SDL instance id in their first word; the rest is fixed.
constexpr GUID kJoystickInstanceBase = {0, 0x61D4, 0x4A70, {0x9E, 0x21, 0x4A, 0x4F, 0x59, 0x53, 0x54, 0x4B}};
constexpr DWORD kGameControllerType = DI8DEVCLASS_GAMECTRL;

bool ClassIncludesControllers(DWORD deviceClass) {
  return deviceClass == DI8DEVCLASS_ALL || deviceClass == DI8DEVCLASS_GAMECTRL;
}

DIDEVICEINSTANCEA ControllerInstance(int index) {
  DIDEVICEINSTANCEA instance{};
  instance.dwSize = sizeof instance;
  instance.guidInstance = JoystickInstanceGuid(SDL_JoystickGetDeviceInstanceID(index));
  const SDL_JoystickGUID product = SDL_JoystickGetDeviceGUID(index);
  std::memcpy(&instance.guidProduct, product.data, sizeof instance.guidProduct);
  instance.dwDevType = kGameControllerType;
  const char* name = SDL_JoystickNameForIndex(index);
  std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "%s", name != nullptr ? name : "Controller");
  std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "%s", instance.tszInstanceName);
  return instance;
}

}  // namespace

GUID JoystickInstanceGuid(SDL_JoystickID id) {
  GUID guid = kJoystickInstanceBase;
  guid.Data1 = static_cast<DWORD>(id);
  return guid;
}

int JoystickIndexFromGuid(REFGUID instance) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (JoystickInstanceGuid(SDL_JoystickGetDeviceInstanceID(index)) == instance) return index;
  }
  return -1;
}

DirectInput::DirectInput() {
  // Controllers keep reporting while the window is in the background; whether
  // a read is allowed then is the cooperative level's business.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  joysticksReady_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

DirectInput::~DirectInput() {
  if (joysticksReady_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

HRESULT DirectInput::CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) {
  if (device == nullptr) return E_POINTER;
  *device = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if (instance == GUID_SysKeyboard) {
    *device = new KeyboardDevice(this);
    return DI_OK;
  }
  const int index = joysticksReady_ ? JoystickIndexFromGuid(instance) : -1;
  if (index < 0) return DIERR_DEVICENOTREG;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (joystick == nullptr) return DIERR_NOTFOUND;
  *device = new JoystickDevice(this, joystick);
  return DI_OK;
}

// Joysticks are only ever attached ones, so the attached-only flag changes nothing.
HRESULT DirectInput::EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD) {
  if (callback == nullptr) return E_POINTER;
  if (!joysticksReady_ || !ClassIncludesControllers(deviceClass)) return DI_OK;
  SDL_JoystickUpdate();
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    const DIDEVICEINSTANCEA instance = ControllerInstance(index);
    if (callback(&instance, context) == DIENUM_STOP) break;
  }
  return DI_OK;
}

}  // namespace dinput8

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN outer) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if (version < DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  auto* input = new dinput8::DirectInput();
  const HRESULT answer = input->QueryInterface(iid, out);
  input->Release();
  return answer;
}
