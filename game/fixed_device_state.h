// The device state the game puts back after every device creation and reset.
#pragma once

#include <d3d9.h>

// Sets the fixed states, an identity world transform and a viewport over the
// whole back buffer of this size; each scene sets its own projection.
void SetFixedDeviceState(IDirect3DDevice9* device, UINT width, UINT height);
