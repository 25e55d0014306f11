// The thread's message queue: posted messages in order, then WM_QUIT, then
// WM_PAINT for windows that need it, as the platform hands them out.
#include <deque>

#include "user_local.h"

namespace {

// Holds posted messages in a deque and the quit request as a separate flag, and makes paint
// messages on demand from the windows' needsPaint marks. PeekMessageA first pumps SDL, which may
// add messages, then tries the three sources in that fixed order; GetMessageA repeats this and
// waits for SDL events in between. Sent messages skip the queue and call the window's procedure at
// once. DispatchMessageA takes that same direct route for a message already taken.
struct QuitRequest {
  bool posted = false;
  int exitCode = 0;
};

std::deque<MSG>& Posted() {
  static std::deque<MSG> posted;
  return posted;
}

QuitRequest quit;

bool IsSelfOrDescendant(HWND candidate, HWND ancestor) {
  // A window that is no longer live ends the walk after its own comparison, so its parent field is
  // not read.
  for (HWND w = candidate; w != nullptr; w = IsLiveWindow(w) ? w->parent : nullptr) {
    if (w == ancestor) return true;
  }
  return false;
}

// A null window takes every message; -1 takes only thread messages.
bool WindowMatches(HWND messageWindow, HWND filter) {
  if (filter == nullptr) return true;
  // Paints and messages for a window fail this test, since their window is not null.
  if (filter == reinterpret_cast<HWND>(-1)) return messageWindow == nullptr;
  return IsSelfOrDescendant(messageWindow, filter);
}

bool MessageMatches(UINT message, UINT filterMin, UINT filterMax) {
  // Both limits 0 mean no filter. Otherwise both ends count: 0x100 to 0x102 accepts 0x100, 0x101
  // and 0x102.
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

MSG Stamped(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{window, message, wParam, lParam, SDL_GetTicks(), {0, 0}};
  GetCursorPos(&msg.pt);
  return msg;
}

bool TakePosted(LPMSG out, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  auto& posted = Posted();
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (WindowMatches(it->hwnd, window) && MessageMatches(it->message, filterMin, filterMax)) {
      *out = *it;
      if (remove) {
        posted.erase(it);
        // Key state changes only when a message leaves the queue. A peek without removal must not
        // touch it, or GetKeyState would run ahead of the message being handled.
        NoteTakenKeyMessage(*out);
      }
      return true;
    }
  }
  return false;
}

bool TakeQuit(LPMSG out, UINT filterMin, UINT filterMax, bool remove) {
  // The window filter plays no part here, so a quit request also reaches a caller that asks for
  // one window's messages.
  if (!quit.posted || !MessageMatches(WM_QUIT, filterMin, filterMax)) return false;
  *out = Stamped(nullptr, WM_QUIT, static_cast<WPARAM>(quit.exitCode), 0);
  // Without removal the request stays posted and the next call finds it again.
  if (remove) quit.posted = false;
  return true;
}

// Paints are never queued: a window that needs one gets it when nothing
// else is waiting, and keeps getting it until its paint is validated.
bool TakePaint(LPMSG out, HWND window, UINT filterMin, UINT filterMax) {
  if (!MessageMatches(WM_PAINT, filterMin, filterMax)) return false;
  for (HWND candidate : LiveWindows()) {
    if (candidate->needsPaint && IsWindowVisible(candidate) && WindowMatches(candidate, window)) {
      *out = Stamped(candidate, WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

}  // namespace

void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Posted().push_back(Stamped(window, message, wParam, lParam));
}

// TranslateMessage uses the front so that a key's character is read before keys already waiting:
// with B's key-down queued, the character of A comes out ahead of it.
void PostWindowMessageFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Posted().push_front(Stamped(window, message, wParam, lParam));
}

void DiscardMessagesFor(HWND window) {
  auto& posted = Posted();
  for (auto it = posted.begin(); it != posted.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    it = it->hwnd == window ? posted.erase(it) : it + 1;
  }
}

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (message == nullptr) return FALSE;
  PumpSdlEvents();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  if (TakePosted(message, window, filterMin, filterMax, remove)) return TRUE;
  if (TakeQuit(message, filterMin, filterMax, remove)) return TRUE;
  return TakePaint(message, window, filterMin, filterMax) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (message == nullptr) return -1;
  // WaitForSdlEvent delivers the event it waited for, but that event may post nothing or fail the
  // filter, so the queue is tried again after each wait.
  while (PeekMessageA(message, window, filterMin, filterMax, PM_REMOVE) == FALSE) {
    // With no SDL events to wait for, nothing could ever arrive.
    if (!WaitForSdlEvent()) return -1;
  }
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and makes a thread message, which DispatchMessageA later ignores.
  if (window != nullptr && !IsLiveWindow(window)) return FALSE;
  PostWindowMessage(window, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  quit.posted = true;
  // A second request before the first is taken replaces its exit code.
  quit.exitCode = exitCode;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This check also covers DispatchMessageA when the window was destroyed after its message was
  // posted.
  if (!IsLiveWindow(window) || window->procedure == nullptr) return 0;
  return window->procedure(window, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (message == nullptr || message->hwnd == nullptr) return 0;
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}
