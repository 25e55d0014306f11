// Top-level windows of the test's X display as the server itself sees them:
// found by title, whether they are mapped, how they stack, and the close
// request that a window manager's close box sends.
#pragma once

#include <string>

namespace game_app_test {

using XWindowId = unsigned long;

// The first window titled exactly name, searched through the whole tree
// (a window manager puts top-levels into frames); 0 when there is none.
XWindowId FindWindowTitled(const std::string& name);
// Mapped and every ancestor mapped; false for a window that no longer exists.
bool IsOnScreen(XWindowId window);
// Whether upper stands above lower among the root's children (their frames
// under a window manager).
bool StacksAbove(XWindowId upper, XWindowId lower);
// An EWMH window manager has announced itself on the root window.
bool WindowManagerRunning();
// WM_DELETE_WINDOW, as the close box asks a window to close.
bool RequestClose(XWindowId window);
// Where the window's top-left corner and its size are on the screen.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};
ScreenRect WindowRect(XWindowId window);

}  // namespace game_app_test
