// The short effects: blips, crashes, sweeps and jingles.
#include <cmath>

#include "tools/mediagen/audio/sound_effects.h"

namespace mediagen {

Samples Blip(float seconds, float from, float to, float duty) {
  Sweep tone;
  return Render(seconds, [&, duty](float t) {
    // A straight-line glide: from 1400 to 700 Hz over 0.06 s it passes 1050 Hz at 0.03 s.
    const float f = from + (to - from) * t / seconds;
    return SquareWave(tone.Next(f), duty) * PluckEnvelope(t, 0.002f, seconds) * 0.5f;
  });
}

Samples NoiseBurst(float seconds, float band, float toneFrom, float toneTo, std::uint32_t seed) {
  // The generator, filter and phase live outside the lambda and are captured by reference, because
  // they must carry their state from sample to sample.
  Random noise(seed);
  Resonator filter;
  Sweep tone;
  Samples out = Render(seconds, [&](float t) {
    const float x = t / seconds;
    // The centre of the band sinks to 40 percent of its start, 2400 to 960 Hz for example, while
    // the bandwidth stays put.
    const float crunch = filter.Process(noise.Signed(), band * (1 - 0.6f * x), band * 0.8f) * 3;
    const float body = TriangleWave(tone.Next(toneFrom + (toneTo - toneFrom) * x)) * 0.6f;
    return (crunch + body) * PluckEnvelope(t, 0.003f, seconds);
  });
  Normalize(out, 0.8f);
  return out;
}

Samples Arpeggio(const std::vector<float>& notes, float step, float ring, float duty) {
  Samples out;
  for (size_t i = 0; i < notes.size(); ++i) {
    // A fresh phase per note starts each one at the same point of the wave.
    Sweep tone;
    const float f = NoteFrequency(notes[i]);
    MixInto(out,
            Render(ring, [&](float t) { return SquareWave(tone.Next(f), duty) * PluckEnvelope(t, 0.004f, ring) * 0.35f; }),
            static_cast<float>(i) * step);
  }
  Normalize(out, 0.7f);
  return out;
}

Samples Whoosh(float seconds, float from, float to) {
  Random noise(3);
  Resonator filter;
  Sweep tone;
  Samples out = Render(seconds, [&](float t) {
    const float x = t / seconds;
    // An even glide in pitch rather than in Hz: 300 to 1500 is at about 671 halfway. Both ends
    // must be above zero.
    const float f = from * std::pow(to / from, x);
    const float air = filter.Process(noise.Signed(), f * 2, f) * 2;
    // Attack, hold and release add up to 0.02 s plus 95 percent of the length, so the sound fades
    // out fully if it lasts at least 0.4 s.
    return (air + SquareWave(tone.Next(f), 0.25f) * 0.25f) * GateEnvelope(t, 0.02f, seconds * 0.6f, seconds * 0.35f);
  });
  Normalize(out, 0.7f);
  return out;
}

}  // namespace mediagen
