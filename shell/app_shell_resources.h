// The program resources the shell uses and the window commands its
// accelerator table sends.
#pragma once

#include <windows.h>

constexpr WORD ShellIconResource = 101;         // the window class's 32 by 32 icon
constexpr WORD ShellAcceleratorResource = 113;  // Alt+Enter, Esc and Alt+X

// WM_COMMAND identifiers.
constexpr WORD CommandToggleWindowed = 40003;  // Alt+Enter
constexpr WORD CommandQuit = 40006;            // Esc, Alt+X
