// Held keys and the characters that key presses make. GetKeyState follows
// the key messages as the program takes them from the queue, so it agrees
// with the message being handled; GetAsyncKeyState asks SDL directly.
#include <array>

#include "user_local.h"

namespace {

constexpr SHORT kDown = static_cast<SHORT>(0x8000);

std::array<bool, 256> keysDown{};


bool IsButtonDown(UINT virtualKey) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  if (virtualKey == VK_LBUTTON) return (buttons & SDL_BUTTON_LMASK) != 0;
  if (virtualKey == VK_RBUTTON) return (buttons & SDL_BUTTON_RMASK) != 0;
  return (buttons & SDL_BUTTON_MMASK) != 0;
}

bool IsMouseButton(UINT virtualKey) {
  return virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON;
}

// The character a key makes, or 0 for keys that make none.
WPARAM CharacterOf(UINT virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return keysDown[VK_SHIFT] ? virtualKey : virtualKey - 'A' + 'a';
  if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == VK_SPACE) return virtualKey;
  if (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE || virtualKey == VK_BACK || virtualKey == VK_TAB) {
    return virtualKey;
  }
  return 0;
}

}  // namespace

void NoteTakenKeyMessage(const MSG& message) {
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if ((!down && !up) || message.wParam > 0xFF) return;
  keysDown[message.wParam] = down;
  const UINT sided = SidedKeyFromScancode(static_cast<SDL_Scancode>((message.lParam >> 16) & 0xFF));
  if (sided != 0) keysDown[sided] = down;
}

SHORT GetKeyState(int virtualKey) {
  const auto key = static_cast<UINT>(virtualKey);
  if (IsMouseButton(key)) return IsButtonDown(key) ? kDown : 0;
  return key <= 0xFF && keysDown[key] ? kDown : 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
  const auto key = static_cast<UINT>(virtualKey);
  if (IsMouseButton(key)) return IsButtonDown(key) ? kDown : 0;
  return IsVirtualKeyDown(key) ? kDown : 0;
}

BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  const WPARAM character = CharacterOf(static_cast<UINT>(message->wParam));
  if (character != 0) {
    const UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    PostWindowMessageFirst(message->hwnd, charMessage, character, message->lParam);
  }
  return TRUE;
}
