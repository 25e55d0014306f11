// The one-line description of the open device that the game prints on its
// debug line: device type, vertex processing and, on hardware, the adapter.
#pragma once

#include <d3d9.h>

constexpr size_t DeviceStatsTextBytes = 90;  // at most 89 characters and the terminator

// Writes the text for a device of type made with behaviorFlags on the
// adapter described by description into out (DeviceStatsTextBytes bytes).
void BuildDeviceStatsText(char* out, D3DDEVTYPE type, DWORD behaviorFlags, const char* description);
