// "display.dat": whether to start in full screen, the full-screen mode to ask
// for and the controller buttons, carried from one run of the program to the next.
#pragma once

#include <d3d9.h>

#include <cstddef>

#include "world/input_state.h"

inline constexpr char DisplaySettingsFileName[] = "display.dat";
inline constexpr std::size_t DisplaySettingsFileBytes = 32;

struct DisplaySettings {
  bool startFullscreen;
  ButtonMap buttons;
  D3DDISPLAYMODE fullscreenMode;
};

// What the first start uses: full screen at 640 by 480, 60 Hz, 16-bit colour,
// buttons 0, 1 and 2.
DisplaySettings DefaultDisplaySettings();

// Reads the file over `settings`; a field a short file does not wholly hold
// keeps its value. False, with `settings` untouched, when it cannot be opened.
bool ReadDisplaySettings(const char* path, DisplaySettings& settings);

// Always 32 bytes; false, with the old file intact, when it cannot be written.
bool WriteDisplaySettings(const char* path, const DisplaySettings& settings);
