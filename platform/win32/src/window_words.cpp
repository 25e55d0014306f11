// The window words (style, procedure, identifier, user data, extra bytes)
// and the window text. A new style takes effect on the SDL window at once.
#include <algorithm>
#include <cstring>

#include "user_local.h"

namespace {

// These bits are not kept in window->style. They live in visible, sizeState and enabled;
// WriteStyle strips them and StyleWithState puts them back, so the two copies cannot disagree.
constexpr DWORD kStateBits = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_DISABLED;

// WS_CAPTION is itself two bits, WS_BORDER and WS_DLGFRAME, so either of them alone counts as a
// frame here.
bool HasFrame(DWORD style) { return (style & (WS_CAPTION | WS_THICKFRAME)) != 0; }

bool ExtraByteRange(HWND window, int index, size_t size) {
  // The sign is tested first because the cast would turn a negative index into a huge one. With 16
  // extra bytes and an 8-byte value, index 8 fits (8 + 8 <= 16) and 9 does not.
  return index >= 0 && static_cast<size_t>(index) + size <= window->extraBytes.size();
}

LONG_PTR ReadWord(HWND window, int index) {
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(StyleWithState(window));
    case GWL_EXSTYLE: return window->exStyle;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent);
    case GWLP_ID: return window->id;
    case GWLP_USERDATA: return window->userData;
    default: break;
  }
  // Other indices are byte offsets into the extra bytes. One out of range reads as 0, and memcpy
  // allows offsets that are not aligned.
  LONG_PTR value = 0;
  if (ExtraByteRange(window, index, sizeof(value))) std::memcpy(&value, &window->extraBytes[index], sizeof(value));
  return value;
}

void WriteStyle(HWND window, DWORD style) {
  // WS_MINIMIZE and WS_MAXIMIZE are dropped here, so writing a style does not change the size
  // state.
  window->style = style & ~kStateBits;
  window->enabled = (style & WS_DISABLED) == 0;
  ApplyStyleToSdlWindow(window);
  // Visibility goes through ShowWindow so that the SDL window and WM_SHOWWINDOW follow it.
  // SW_SHOWNA takes the default case there, which leaves a minimised window minimised. The frame
  // was applied above, before the window appears.
  if ((style & WS_VISIBLE) != 0 && !window->visible) ShowWindow(window, SW_SHOWNA);
  if ((style & WS_VISIBLE) == 0 && window->visible) ShowWindow(window, SW_HIDE);
}

void WriteWord(HWND window, int index, LONG_PTR value) {
  switch (index) {
    case GWL_STYLE: WriteStyle(window, static_cast<DWORD>(value)); return;
    case GWL_EXSTYLE: window->exStyle = static_cast<DWORD>(value); return;
    case GWLP_WNDPROC: window->procedure = reinterpret_cast<WNDPROC>(value); return;
    case GWLP_HINSTANCE: window->instance = reinterpret_cast<HINSTANCE>(value); return;
    case GWLP_ID: window->id = value; return;
    case GWLP_USERDATA: window->userData = value; return;
    default: break;
  }
  if (ExtraByteRange(window, index, sizeof(value))) std::memcpy(&window->extraBytes[index], &value, sizeof(value));
}

}  // namespace

// Rebuilds the full style on each read: a visible, enabled, maximised window gives its stored
// style plus WS_VISIBLE and WS_MAXIMIZE.
DWORD StyleWithState(HWND window) {
  DWORD style = window->style;
  if (window->visible) style |= WS_VISIBLE;
  if (!window->enabled) style |= WS_DISABLED;
  if (window->sizeState == SizeState::Minimized) style |= WS_MINIMIZE;
  if (window->sizeState == SizeState::Maximized) style |= WS_MAXIMIZE;
  return style;
}

// SDL skips what is already so, and leaves the frame alone while full
// screen: leaving full screen applies the style again.
void ApplyStyleToSdlWindow(HWND window) {
  if (window->sdlWindow == nullptr) return;
  SDL_SetWindowBordered(window->sdlWindow, HasFrame(window->style) ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(window->sdlWindow, (window->style & WS_THICKFRAME) != 0 ? SDL_TRUE : SDL_FALSE);
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) { return IsLiveWindow(window) ? ReadWord(window, index) : 0; }

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  if (!IsLiveWindow(window)) return 0;
  // Read before the write, as the old value is the result. For GWL_STYLE it includes the live
  // state bits.
  const LONG_PTR previous = ReadWord(window, index);
  WriteWord(window, index, value);
  return previous;
}

LONG GetWindowLongA(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrA(window, index)); }

LONG SetWindowLongA(HWND window, int index, LONG value) {
  // A style is 32 bits with the top bit often set: keep it unsigned.
  const LONG_PTR wide = index == GWL_STYLE || index == GWL_EXSTYLE ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                                   : static_cast<LONG_PTR>(value);
  return static_cast<LONG>(SetWindowLongPtrA(window, index, wide));
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  if (!IsLiveWindow(window)) return FALSE;
  // Sent as a message so that the window's own procedure can handle or change the text; null is
  // passed on as an empty string.
  return static_cast<BOOL>(SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")));
}

int GetWindowTextA(HWND window, LPSTR text, int capacity) {
  // On these early returns the caller's buffer is left untouched, without even a terminator.
  if (!IsLiveWindow(window) || text == nullptr || capacity <= 0) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) {
  return IsLiveWindow(window) ? static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// The default handling of the three text messages, used by DefWindowProc.
LRESULT DefaultTextMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    window->text = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    if (window->sdlWindow != nullptr) SDL_SetWindowTitle(window->sdlWindow, window->text.c_str());
    return TRUE;
  }
  if (message == WM_GETTEXT) {
    // A capacity of 0 must stop here: wParam is unsigned, so wParam - 1 would wrap to a huge
    // count.
    if (wParam == 0 || lParam == 0) return 0;
    // One place is kept for the terminator: "Window" with a capacity of 4 copies "Win" and returns
    // 3.
    const size_t copied = std::min<size_t>(window->text.size(), wParam - 1);
    auto* buffer = reinterpret_cast<LPSTR>(lParam);
    std::memcpy(buffer, window->text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
  }
  return static_cast<LRESULT>(window->text.size());
}
