// Backend state of the window layer: the window records behind HWND, the
// class table and the thread's message queue, over SDL2.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "sdl_window_bridge.h"
#include "win_user.h"

struct WindowClass {
  std::string name;
  WNDCLASSA description;
  bool toolkitTopLevel = false;  // its top-level windows are the dialog toolkit's, not SDL's
};

// Icons and cursors share one handle type, as on the platform.
struct HICON__ {
  SDL_Surface* image = nullptr;  // icons
  SDL_Cursor* cursor = nullptr;  // cursors
};

enum class SizeState { Restored, Minimized, Maximized };

// The record an HWND points at.
struct HWND__ {
  const WindowClass* windowClass = nullptr;
  WNDPROC procedure = nullptr;
  HWND parent = nullptr;
  HINSTANCE instance = nullptr;
  DWORD style = 0;  // without the state bits (visible, minimised, maximised, disabled)
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::string text;
  std::vector<BYTE> extraBytes;  // the class's window extra bytes
  bool visible = false;
  bool enabled = true;
  bool needsPaint = false;
  bool destroying = false;
  SizeState sizeState = SizeState::Restored;
  SDL_Window* sdlWindow = nullptr;  // top-level windows only
  RECT childBounds{};               // child windows: window rectangle in the parent's client area
  POINT knownOrigin{};              // top-level: client origin last set or reported
  SIZE knownSize{};                 // top-level: client size last set or reported
  SIZE fullscreenMode{};            // top-level: the device's full-screen mode, zero when windowed
  SDL_Rect windowedPlace{};         // top-level: client place and size kept while full screen
  WindowResizeHook resizeHook = nullptr;
  void* resizeContext = nullptr;
};

// Window registry (window_registry.cpp).
bool IsLiveWindow(HWND window);
void AddLiveWindow(HWND window);
void RemoveLiveWindow(HWND window);
std::vector<HWND> LiveWindows();
HWND WindowFromSdlId(Uint32 windowId);
const WindowClass* FindWindowClass(LPCSTR name);
// Marks a registered class whose top-level windows get no SDL window: the
// dialog code shows them through its toolkit. False for an unknown class.
bool MarkToolkitClass(LPCSTR name);

// Geometry (window_geometry.cpp).
RECT FrameInsets(DWORD style);
SIZE ClientSize(HWND window);
bool InDeviceFullscreen(HWND window);
POINT ClientOrigin(HWND window);  // screen coordinates
// Takes the size and position SDL now reports; sends WM_MOVE/WM_SIZE for
// whatever changed. True when anything did.
bool RefreshTopLevelGeometry(HWND window, bool bracketAsUserMove);
void SendSizeMessage(HWND window);
void ApplyStyleToSdlWindow(HWND window);
LRESULT DefaultTextMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
DWORD StyleWithState(HWND window);
// A size state SDL reported (the window manager minimised the window...).
void NoteSdlSizeState(HWND window, SizeState state);

// Message queue (message_queue.cpp).
void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ahead of everything queued: the characters a key press makes come before
// the next key.
void PostWindowMessageFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void DiscardMessagesFor(HWND window);

// SDL event pump and translation (sdl_event_pump.cpp, sdl_event_translation.cpp).
void PumpSdlEvents();
bool WaitForSdlEvent();
void TranslateSdlEvent(const SDL_Event& event);

// Focus and activation (window_focus.cpp).
void ActivateWindow(HWND window, bool active);

// Keys (virtual_keys.cpp).
UINT VirtualKeyFromScancode(SDL_Scancode scancode);
// VK_LSHIFT and the like for a modifier's scancode; 0 for other keys.
UINT SidedKeyFromScancode(SDL_Scancode scancode);
// The virtual key for a name such as "VK_RETURN" or "X"; 0 when unknown.
UINT VirtualKeyFromName(const std::string& name);
// SDL's live state of a key, either side for Shift, Control and Alt.
bool IsVirtualKeyDown(UINT virtualKey);
// Keeps GetKeyState in step with the key messages the program takes.
void NoteTakenKeyMessage(const MSG& message);

// Cursor (cursor.cpp).
HCURSOR ClassCursor(HWND window);
void ReapplyCursorClip();

// Resources (resource_table.cpp).
// Parses a number written as "#113" or a MAKEINTRESOURCE value.
bool ResourceIdFrom(LPCSTR nameOrId, WORD* id);
