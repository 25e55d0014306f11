// Measuring aid: counts the OpenGL calls the devices make, so that a
// benchmark can print what a frame costs the driver. Off, it costs nothing.
#pragma once

struct D3D9GlCallCounts {
  unsigned long long calls = 0;
  unsigned long long draws = 0;
  // Calls that set one piece of OpenGL state (a capability, a texture
  // parameter, a light's colour, a binding, a matrix ...).
  unsigned long long stateCalls = 0;
  // Of those, the ones that set the value the piece already had from the
  // last call that set it.
  unsigned long long repeatedStateCalls = 0;
};

// Counts every call from now on, in every device made before or after; off
// puts the driver's own entry points back.
void D3D9CountGlCalls(bool on);
// What was counted since the program started.
D3D9GlCallCounts D3D9GlCallCountsSoFar();
