// Test aid: provokes what a real display does to a device when the game
// loses it (another program taking the full screen), so that the game's
// lost-device path can be exercised on any machine.
#pragma once

#include "d3d9.h"

// From now on Present answers D3DERR_DEVICELOST and TestCooperativeLevel
// D3DERR_DEVICELOST once, then D3DERR_DEVICENOTRESET until a good Reset.
void D3D9SimulateDeviceLoss(IDirect3DDevice9* device);
