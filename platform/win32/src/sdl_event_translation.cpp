// Turns SDL's events into the window messages the platform would send or
// post: window changes, the close box, keys and the mouse.
#include "user_local.h"

namespace {

// Finds the target window for each SDL event and turns the event into a posted message or a direct
// change of window state. Mouse events go down from the top-level window to the child under the
// pointer, with the point converted on the way. Keys go to the focus window if it belongs to the
// window SDL names, otherwise to that window itself. Posted messages wait in the queue until the
// program takes them; only WM_SETCURSOR is sent at once.
HWND TopLevelOf(HWND window) {
  while (window != nullptr && window->parent != nullptr) window = window->parent;
  return window;
}

// The deepest visible, enabled child under a point of the window's client area.
HWND WindowAt(HWND window, POINT* point) {
  for (HWND child : LiveWindows()) {
    if (child->parent != window || !child->visible) continue;
    const RECT& bounds = child->childBounds;
    // Right and bottom are exclusive, so children that share an edge do not both claim it.
    if (point->x >= bounds.left && point->x < bounds.right && point->y >= bounds.top && point->y < bounds.bottom) {
      const RECT insets = FrameInsets(child->style);
      // The caller's point is changed in place to the child's client area: x = 50 in a child at
      // left 10 with a left inset of 2 becomes 38. The recursive call then works in those
      // coordinates.
      point->x -= bounds.left + insets.left;
      point->y -= bounds.top + insets.top;
      return WindowAt(child, point);
    }
  }
  return window;
}

WPARAM MouseKeyFlags() {
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  const SDL_Keymod mod = SDL_GetModState();
  WPARAM flags = 0;
  if ((buttons & SDL_BUTTON_LMASK) != 0) flags |= MK_LBUTTON;
  if ((buttons & SDL_BUTTON_RMASK) != 0) flags |= MK_RBUTTON;
  if ((buttons & SDL_BUTTON_MMASK) != 0) flags |= MK_MBUTTON;
  if ((mod & KMOD_SHIFT) != 0) flags |= MK_SHIFT;
  if ((mod & KMOD_CTRL) != 0) flags |= MK_CONTROL;
  return flags;
}

void PostMouse(Uint32 windowId, int x, int y, UINT message) {
  HWND top = WindowFromSdlId(windowId);
  if (top == nullptr) return;
  POINT point{x, y};
  HWND target = WindowAt(top, &point);
  if (!target->enabled) return;
  // WM_SETCURSOR runs the window's procedure before the mouse message is posted. That code may
  // destroy the window, hence the check on the next line.
  SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
  if (IsLiveWindow(target)) PostWindowMessage(target, message, MouseKeyFlags(), MAKELPARAM(point.x, point.y));
}

void PostMouseButton(const SDL_MouseButtonEvent& button) {
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  UINT message = 0;
  if (button.button == SDL_BUTTON_LEFT) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  if (button.button == SDL_BUTTON_RIGHT) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  if (button.button == SDL_BUTTON_MIDDLE) message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  // Other buttons leave message at 0 and are dropped.
  if (message != 0) PostMouse(button.windowID, button.x, button.y, message);
}

void PostKey(const SDL_KeyboardEvent& key) {
  const UINT virtualKey = VirtualKeyFromScancode(key.keysym.scancode);
  HWND top = WindowFromSdlId(key.windowID);
  if (virtualKey == 0 || top == nullptr) return;
  HWND focus = GetFocus();
  HWND target = focus != nullptr && TopLevelOf(focus) == top ? focus : top;
  if (!target->enabled) return;
  const bool down = key.type == SDL_KEYDOWN;
  // The Alt key itself counts as Alt because the modifiers may no longer include it when its
  // release arrives.
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
  // Alt with Ctrl also held makes an ordinary key message, while F10 is a system key with or
  // without Alt.
  const bool system = (alt && (key.keysym.mod & KMOD_CTRL) == 0) || virtualKey == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // The count is 1 and bits 16 to 23 hold SDL's scancode, which NoteTakenKeyMessage reads back to
  // tell left keys from right ones. Scancode 4 pressed without Alt gives 0x00040001, and its
  // release gives 0xC0040001 in the low 32 bits.
  LPARAM flags = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xFF) << 16);
  if (alt) flags |= LPARAM{1} << 29;
  // Bit 30 says the key was already down, which is true of a repeat and of a release.
  if (!down || key.repeat != 0) flags |= LPARAM{1} << 30;
  if (!down) flags |= LPARAM{1} << 31;
  PostWindowMessage(target, message, virtualKey, flags);
}

void TranslateWindowEvent(const SDL_WindowEvent& change) {
  HWND window = WindowFromSdlId(change.windowID);
  if (window == nullptr) return;
  switch (change.event) {
    // Nothing is posted here; TakePaint makes WM_PAINT from this mark once no other message is
    // waiting.
    case SDL_WINDOWEVENT_EXPOSED: window->needsPaint = true; break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshTopLevelGeometry(window, true); break;
    case SDL_WINDOWEVENT_MINIMIZED: NoteSdlSizeState(window, SizeState::Minimized); break;
    case SDL_WINDOWEVENT_MAXIMIZED: NoteSdlSizeState(window, SizeState::Maximized); break;
    case SDL_WINDOWEVENT_RESTORED: NoteSdlSizeState(window, SizeState::Restored); break;
    // The close box only posts a request, so the window stays until the program handles it.
    case SDL_WINDOWEVENT_CLOSE: PostWindowMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: ActivateWindow(window, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ActivateWindow(window, false); break;
    default: break;
  }
}

// SDL's quit request comes from outside (an interrupt): close every window.
void CloseAllTopLevelWindows() {
  for (HWND window : LiveWindows()) {
    // Posting runs no window procedure, so no window is destroyed by one during this loop.
    if (window->sdlWindow != nullptr) PostWindowMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: PostKey(event.key); break;
    case SDL_MOUSEMOTION: PostMouse(event.motion.windowID, event.motion.x, event.motion.y, WM_MOUSEMOVE); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: PostMouseButton(event.button); break;
    case SDL_QUIT: CloseAllTopLevelWindows(); break;
    default: break;
  }
}
