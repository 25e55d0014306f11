// Virtual-key codes: from SDL's scancodes for key messages, and from names
// for the accelerator tables of the resources.
#include <array>
#include <cstdlib>

#include "user_local.h"

namespace {

// Translates keys between three forms: SDL scancodes, Win32 virtual-key codes and the key names
// used by resources. Letters, digits, function keys and keypad digits are worked out by arithmetic
// or table position, and the rest come from rows of this type, searched from top to bottom.
// Several scancodes may share one virtual key, as both Shift keys do, so going back from a virtual
// key to its scancodes means testing scancodes one by one. The sided table is kept apart so that
// ordinary translation yields VK_SHIFT and not VK_LSHIFT.
struct NamedKey {
  UINT virtualKey;
  SDL_Scancode scancode;
  const char* name;
};

// Letters and digits are computed; these are the rest.
constexpr std::array kNamedKeys = {
    NamedKey{VK_BACK, SDL_SCANCODE_BACKSPACE, "VK_BACK"},
    NamedKey{VK_TAB, SDL_SCANCODE_TAB, "VK_TAB"},
    NamedKey{VK_RETURN, SDL_SCANCODE_RETURN, "VK_RETURN"},
    NamedKey{VK_RETURN, SDL_SCANCODE_KP_ENTER, "VK_RETURN"},
    NamedKey{VK_SHIFT, SDL_SCANCODE_LSHIFT, "VK_SHIFT"},
    NamedKey{VK_SHIFT, SDL_SCANCODE_RSHIFT, "VK_SHIFT"},
    NamedKey{VK_CONTROL, SDL_SCANCODE_LCTRL, "VK_CONTROL"},
    NamedKey{VK_CONTROL, SDL_SCANCODE_RCTRL, "VK_CONTROL"},
    NamedKey{VK_MENU, SDL_SCANCODE_LALT, "VK_MENU"},
    NamedKey{VK_MENU, SDL_SCANCODE_RALT, "VK_MENU"},
    NamedKey{VK_PAUSE, SDL_SCANCODE_PAUSE, "VK_PAUSE"},
    NamedKey{VK_CAPITAL, SDL_SCANCODE_CAPSLOCK, "VK_CAPITAL"},
    NamedKey{VK_ESCAPE, SDL_SCANCODE_ESCAPE, "VK_ESCAPE"},
    NamedKey{VK_SPACE, SDL_SCANCODE_SPACE, "VK_SPACE"},
    NamedKey{VK_PRIOR, SDL_SCANCODE_PAGEUP, "VK_PRIOR"},
    NamedKey{VK_NEXT, SDL_SCANCODE_PAGEDOWN, "VK_NEXT"},
    NamedKey{VK_END, SDL_SCANCODE_END, "VK_END"},
    NamedKey{VK_HOME, SDL_SCANCODE_HOME, "VK_HOME"},
    NamedKey{VK_LEFT, SDL_SCANCODE_LEFT, "VK_LEFT"},
    NamedKey{VK_UP, SDL_SCANCODE_UP, "VK_UP"},
    NamedKey{VK_RIGHT, SDL_SCANCODE_RIGHT, "VK_RIGHT"},
    NamedKey{VK_DOWN, SDL_SCANCODE_DOWN, "VK_DOWN"},
    NamedKey{VK_SNAPSHOT, SDL_SCANCODE_PRINTSCREEN, "VK_SNAPSHOT"},
    NamedKey{VK_INSERT, SDL_SCANCODE_INSERT, "VK_INSERT"},
    NamedKey{VK_DELETE, SDL_SCANCODE_DELETE, "VK_DELETE"},
    NamedKey{VK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, "VK_MULTIPLY"},
    NamedKey{VK_ADD, SDL_SCANCODE_KP_PLUS, "VK_ADD"},
    NamedKey{VK_SUBTRACT, SDL_SCANCODE_KP_MINUS, "VK_SUBTRACT"},
    NamedKey{VK_DECIMAL, SDL_SCANCODE_KP_PERIOD, "VK_DECIMAL"},
    NamedKey{VK_DIVIDE, SDL_SCANCODE_KP_DIVIDE, "VK_DIVIDE"},
    NamedKey{VK_NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR, "VK_NUMLOCK"},
    NamedKey{VK_SCROLL, SDL_SCANCODE_SCROLLLOCK, "VK_SCROLL"},
};

// The position is the key number less one, so the order must stay F1 to F12.
constexpr std::array kFunctionKeys = {SDL_SCANCODE_F1, SDL_SCANCODE_F2,  SDL_SCANCODE_F3,  SDL_SCANCODE_F4,
                                      SDL_SCANCODE_F5, SDL_SCANCODE_F6,  SDL_SCANCODE_F7,  SDL_SCANCODE_F8,
                                      SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_F11, SDL_SCANCODE_F12};

// Indexed by digit. SDL numbers keypad 0 after keypad 9, so a plain subtraction from KP_0 would
// not work.
constexpr std::array kKeypadDigits = {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3,
                                      SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7,
                                      SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9};

// Scancodes here also appear in kNamedKeys under their unsided codes; merging the tables would
// make the result depend on row order.
constexpr std::array kSidedKeys = {
    NamedKey{VK_LSHIFT, SDL_SCANCODE_LSHIFT, "VK_LSHIFT"},     NamedKey{VK_RSHIFT, SDL_SCANCODE_RSHIFT, "VK_RSHIFT"},
    NamedKey{VK_LCONTROL, SDL_SCANCODE_LCTRL, "VK_LCONTROL"}, NamedKey{VK_RCONTROL, SDL_SCANCODE_RCTRL, "VK_RCONTROL"},
    NamedKey{VK_LMENU, SDL_SCANCODE_LALT, "VK_LMENU"},        NamedKey{VK_RMENU, SDL_SCANCODE_RALT, "VK_RMENU"},
};

}  // namespace

UINT VirtualKeyFromScancode(SDL_Scancode scancode) {
  // Virtual keys for letters and digits equal their ASCII codes: SDL_SCANCODE_C is two past A,
  // giving 'C'.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  // SDL places the 0 key after 9, outside the range tested above.
  if (scancode == SDL_SCANCODE_0) return '0';
  for (size_t i = 0; i < kFunctionKeys.size(); ++i) {
    if (kFunctionKeys[i] == scancode) return VK_F1 + static_cast<UINT>(i);
  }
  for (size_t i = 0; i < kKeypadDigits.size(); ++i) {
    if (kKeypadDigits[i] == scancode) return VK_NUMPAD0 + static_cast<UINT>(i);
  }
  for (const NamedKey& key : kNamedKeys) {
    if (key.scancode == scancode) return key.virtualKey;
  }
  // 0 means that the key has no virtual-key code here.
  return 0;
}

UINT SidedKeyFromScancode(SDL_Scancode scancode) {
  for (const NamedKey& key : kSidedKeys) {
    if (key.scancode == scancode) return key.virtualKey;
  }
  return 0;
}

// Matching is case-sensitive: "X" gives 'X', while "x" reaches the end and gives 0.
UINT VirtualKeyFromName(const std::string& name) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    return static_cast<UINT>(name[0]);
  }
  // At least one character must follow the prefix. "VK_F5" parses as 5 and gives VK_F1 + 4; text
  // without a leading number parses as 0 and falls through to the table.
  if (name.size() >= 5 && name.compare(0, 4, "VK_F") == 0) {
    const int number = std::atoi(name.c_str() + 4);
    if (number >= 1 && number <= 12) return VK_F1 + static_cast<UINT>(number - 1);
  }
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) return key.virtualKey;
  }
  return 0;
}

bool IsVirtualKeyDown(UINT virtualKey) {
  // Without SDL's event subsystem there is no keyboard state to ask, so every key counts as up.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  // Sided codes are settled first, because VirtualKeyFromScancode never returns them and the scan
  // below could not find them.
  for (const NamedKey& key : kSidedKeys) {
    if (key.virtualKey == virtualKey) return keys[key.scancode] != 0;
  }
  // Scans all the keys held down, so any scancode sharing the code will do: VK_RETURN is down for
  // either the main Enter key or the keypad's.
  for (int scancode = 0; scancode < count; ++scancode) {
    if (keys[scancode] != 0 && VirtualKeyFromScancode(static_cast<SDL_Scancode>(scancode)) == virtualKey) return true;
  }
  return false;
}
