// The X side of a top-level window, for what SDL's requests alone cannot do:
// with no window manager nobody acts on a full-screen request, so the window
// is placed directly. Kept apart from the window headers, whose names Xlib's
// macros would break.
#pragma once

#include <SDL.h>

// True unless the window is an X window on a display no EWMH window manager runs on.
bool HasWindowManager(SDL_Window* window);
// The window's X window id; 0 when it is no X window.
unsigned long X11WindowId(SDL_Window* window);
// Moves and sizes the X window itself to `bounds` (client pixels, screen
// coordinates) and waits until the server has done it.
void PlaceX11Window(SDL_Window* window, const SDL_Rect& bounds);
