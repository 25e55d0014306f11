// How the other stand-ins (Direct3D, input) reach the SDL side of our
// windows. Only platform code includes this.
//
// The message pump: PeekMessage and GetMessage take every pending SDL event
// (SDL_PollEvent/SDL_WaitEvent) and turn it into window messages, so
// SDL_GetKeyboardState and the joystick state are current after each pump.
// No other code may take events from SDL's queue; code that needs to see an
// event itself registers an observer below, which runs before the event
// becomes a message.
#pragma once

#include "win_types.h"

struct SDL_Window;
union SDL_Event;

// Starts SDL's video (and events) once per process; every acquire is paired
// with a release. Windows acquire it themselves.
bool AcquireSdlVideo();
void ReleaseSdlVideo();

// The SDL window behind a top-level window (made with SDL_WINDOW_OPENGL),
// or null for a child window or an unknown handle.
SDL_Window* SdlWindowFromHwnd(HWND window);
HWND HwndFromSdlWindow(SDL_Window* window);

// Full screen for a device on a top-level window: the display switched to
// width x height when `switchDisplay`, else the window over the whole
// desktop. Either way the real window covers the display, and the program
// sees what a switched display would give: a client area of the mode's size
// at the display's origin. Again while full screen changes the mode only.
void EnterDeviceFullscreen(HWND window, int width, int height, int refreshRate, bool switchDisplay);
// Back to the place and size the window had before full screen.
void LeaveDeviceFullscreen(HWND window);

// Told of every change of a window's client size, by the player or by code,
// after the size is in force and before WM_SIZE is sent. One hook per window;
// null removes it. The hook goes when the window does.
using WindowResizeHook = void (*)(HWND window, int clientWidth, int clientHeight, void* context);
void SetWindowResizeHook(HWND window, WindowResizeHook hook, void* context);

// Sees every SDL event the pump takes, in order.
using SdlEventObserver = void (*)(const SDL_Event& event, void* context);
void AddSdlEventObserver(SdlEventObserver observer, void* context);
void RemoveSdlEventObserver(SdlEventObserver observer, void* context);
