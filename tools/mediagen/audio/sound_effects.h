// Shapes of effect sounds that several entries of the sound book share.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mediagen/audio/synth.h"

namespace mediagen {

// A square-wave blip gliding from one frequency to another.
Samples Blip(float seconds, float from, float to, float duty = 0.5f);
// Filtered noise over a falling triangle tone: hits and breaks.
Samples NoiseBurst(float seconds, float band, float toneFrom, float toneTo, std::uint32_t seed);
// Notes (note numbers) started `step` seconds apart, each ringing `ring` seconds.
Samples Arpeggio(const std::vector<float>& notes, float step, float ring, float duty = 0.5f);
// Rising or falling wind with a tone inside.
Samples Whoosh(float seconds, float from, float to);

}  // namespace mediagen
