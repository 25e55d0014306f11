// Held keys and the characters that key presses make.
#include "user_local.h"

namespace {

constexpr SHORT kDown = static_cast<SHORT>(0x8000);

bool IsSidedKeyDown(UINT virtualKey) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  switch (virtualKey) {
    case VK_LSHIFT: return keys[SDL_SCANCODE_LSHIFT] != 0;
    case VK_RSHIFT: return keys[SDL_SCANCODE_RSHIFT] != 0;
    case VK_LCONTROL: return keys[SDL_SCANCODE_LCTRL] != 0;
    case VK_RCONTROL: return keys[SDL_SCANCODE_RCTRL] != 0;
    case VK_LMENU: return keys[SDL_SCANCODE_LALT] != 0;
    case VK_RMENU: return keys[SDL_SCANCODE_RALT] != 0;
    default: return false;
  }
}

bool IsButtonDown(UINT virtualKey) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (virtualKey == VK_LBUTTON) return (buttons & SDL_BUTTON_LMASK) != 0;
  if (virtualKey == VK_RBUTTON) return (buttons & SDL_BUTTON_RMASK) != 0;
  return (buttons & SDL_BUTTON_MMASK) != 0;
}

// The character a key makes, or 0 for keys that make none.
WPARAM CharacterOf(UINT virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    const SDL_Keymod mod = SDL_GetModState();
    const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return upper ? virtualKey : virtualKey - 'A' + 'a';
  }
  if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == VK_SPACE) return virtualKey;
  if (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE || virtualKey == VK_BACK || virtualKey == VK_TAB) {
    return virtualKey;
  }
  return 0;
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
  const auto key = static_cast<UINT>(virtualKey);
  bool down = false;
  if (key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON) {
    down = IsButtonDown(key);
  } else if (key >= VK_LSHIFT && key <= VK_RMENU) {
    down = IsSidedKeyDown(key);
  } else {
    down = IsVirtualKeyDown(key);
  }
  return down ? kDown : 0;
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  const WPARAM character = CharacterOf(static_cast<UINT>(message->wParam));
  if (character != 0) {
    const UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    PostWindowMessage(message->hwnd, charMessage, character, message->lParam);
  }
  return TRUE;
}
