// Building blocks of the synthesised sounds: oscillators, envelopes, a
// resonant filter and mixing into sample buffers at the generator's rate.
#pragma once

#include <functional>
#include <vector>

#include "tools/mediagen/common/noise.h"
#include "tools/mediagen/common/wave_file.h"

namespace mediagen {

using Samples = std::vector<float>;

// Waveforms of a phase in cycles (any real number), within -1..1, each
// averaging zero over a cycle: a pulse narrower than half a cycle has its
// low part raised to balance its high part, so it carries no offset.
float SineWave(float phase);
float SquareWave(float phase, float duty = 0.5f);
float TriangleWave(float phase);
float SawWave(float phase);

// Linear attack, then an exponential-like fall to zero at `length` seconds.
float PluckEnvelope(float t, float attack, float length);
// Attack, hold, release, all in seconds; zero outside.
float GateEnvelope(float t, float attack, float hold, float release);

// Frequency in Hz of a note number (69 = A 440).
float NoteFrequency(float note);

// A tone whose frequency may change over time: its phase follows the integral.
class Sweep {
 public:
  // Advances by one sample at the given frequency; returns the phase before.
  float Next(float frequency);

 private:
  double phase = 0;
};

// Two-pole band-pass resonator.
class Resonator {
 public:
  float Process(float input, float frequency, float bandwidth);

 private:
  float y1 = 0, y2 = 0;
};

// seconds * SampleRate samples from a function of (time, sample index).
Samples Render(float seconds, const std::function<float(float t)>& voice);
// Adds src into dst from `at` seconds, scaled; dst grows as needed.
void MixInto(Samples& dst, const Samples& src, float at, float gain = 1);
// Joins buffers one after the other.
Samples Join(const std::vector<Samples>& parts);
// Scales the buffer so that its loudest sample is `peak`.
void Normalize(Samples& samples, float peak);
// The same for both channels together, keeping their balance.
void Normalize(StereoSamples& sound, float peak);
// Takes out any offset from silence of a sound that starts and ends quietly:
// a gentle high-pass, then whatever mean is left spread over the sound as a
// smooth bump, so the ends stay where they were and the mean is zero.
void RemoveOffset(Samples& samples);

}  // namespace mediagen
