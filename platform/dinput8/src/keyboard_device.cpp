// The system keyboard: SDL's key state (kept current by the window stand-in's
// message pump) read as 256 bytes indexed by DIK code, bit 7 set while down.
#include <cstdio>
#include <cstring>

#include "dinput_local.h"

namespace dinput8 {
namespace {

constexpr long long kKeyboardHold = -1;  // exclusive holds of joysticks use their SDL ids
constexpr DWORD kKeyboardStateSize = 256;

}  // namespace

KeyboardDevice::KeyboardDevice(DirectInput* owner) : Device(owner, &c_dfDIKeyboard, kKeyboardHold) {}

// Every key is a push button whose offset is its DIK code.
HRESULT KeyboardDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) {
  if (callback == nullptr) return E_POINTER;
  if (flags != DIDFT_ALL && (flags & DIDFT_BUTTON) == 0) return DI_OK;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const BYTE dik = DikFromScancode(static_cast<SDL_Scancode>(scancode));
    if (dik == 0) continue;
    DIDEVICEOBJECTINSTANCEA object{};
    object.dwSize = sizeof object;
    object.guidType = GUID_Button;
    object.dwOfs = dik;
    object.dwType = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(dik);
    std::snprintf(object.tszName, sizeof object.tszName, "%s", SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)));
    if (callback(&object, context) == DIENUM_STOP) break;
  }
  return DI_OK;
}

HRESULT KeyboardDevice::SetProperty(REFGUID, LPCDIPROPHEADER header) {
  if (header == nullptr) return E_POINTER;
  return DIERR_UNSUPPORTED;  // keys have no ranges
}

HRESULT KeyboardDevice::GetDeviceState(DWORD size, LPVOID data) {
  if (data == nullptr) return E_POINTER;
  if (size != kKeyboardStateSize) return DIERR_INVALIDPARAM;
  const HRESULT readable = CheckReadable();
  if (FAILED(readable)) return readable;
  auto* keys = static_cast<BYTE*>(data);
  std::memset(keys, 0, kKeyboardStateSize);
  int count = 0;
  const Uint8* down = SDL_GetKeyboardState(&count);
  for (int scancode = 0; scancode < count; ++scancode) {
    const BYTE dik = down[scancode] != 0 ? DikFromScancode(static_cast<SDL_Scancode>(scancode)) : 0;
    if (dik != 0) keys[dik] = 0x80;
  }
  return DI_OK;
}

// The keyboard is read straight from its state; there is nothing to poll.
HRESULT KeyboardDevice::Poll() {
  const HRESULT readable = CheckReadable();
  return FAILED(readable) ? readable : DI_NOEFFECT;
}

}  // namespace dinput8
