// Oscillators, envelopes and buffers.
#include "tools/mediagen/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

constexpr float TwoPi = 6.2831853f;
// Using floor keeps the result from 0 upwards for negative phases too: -0.25 becomes 0.75.
float Fraction(float phase) { return phase - std::floor(phase); }

float Loudest(const Samples& samples) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  return loudest;
}

void Scale(Samples& samples, float gain) {
  for (float& s : samples) s *= gain;
}

}  // namespace

float SineWave(float phase) { return std::sin(TwoPi * phase); }
float SquareWave(float phase, float duty) {
  const float larger = std::max(duty, 1 - duty);
  // At a duty of 0.25 the high part is 1 and the low part -1/3, so 0.25 * 1 - 0.75 / 3 = 0.
  // Dividing by the larger part keeps the louder side at full level.
  return Fraction(phase) < duty ? (1 - duty) / larger : -duty / larger;
}
// The quarter-cycle shift makes the wave start at zero and rise, reaching 1 at phase 0.25.
float TriangleWave(float phase) { return 1 - 4 * std::fabs(Fraction(phase + 0.25f) - 0.5f); }
// The half-cycle shift starts the wave at zero and puts its jump in mid-cycle.
float SawWave(float phase) { return 2 * Fraction(phase + 0.5f) - 1; }

float PluckEnvelope(float t, float attack, float length) {
  if (t < 0 || t >= length) return 0;
  if (t < attack) return t / attack;
  const float x = (t - attack) / (length - attack);
  // A squared fall: halfway through the decay the level is a quarter.
  return (1 - x) * (1 - x);
}

float GateEnvelope(float t, float attack, float hold, float release) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1;
  const float x = (t - attack - hold) / release;
  return x < 1 ? 1 - x : 0;
}

float NoteFrequency(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

float Sweep::Next(float frequency) {
  const auto before = static_cast<float>(phase);
  phase += static_cast<double>(frequency) / SampleRate;
  // Dropping whole cycles changes nothing audible, as the waveforms depend on the fraction alone.
  if (phase > 1e6) phase -= std::floor(phase);
  return before;
}

float Resonator::Process(float input, float frequency, float bandwidth) {
  // The pole radius: a wider band gives a smaller r and a shorter ring. It stays below 1 for a
  // positive bandwidth, which keeps the filter from running away.
  const float r = std::exp(-3.1415927f * bandwidth / SampleRate);
  const float b1 = 2 * r * std::cos(TwoPi * frequency / SampleRate);
  const float b2 = -r * r;
  // The coefficients are worked out afresh on each call, so the frequency may move while y1 and y2
  // carry the ringing on. The factor (1 - r) holds back the gain of narrow bands.
  const float y = (1 - r) * input + b1 * y1 + b2 * y2;
  y2 = y1;
  y1 = y;
  return y;
}

Samples Render(float seconds, const std::function<float(float t)>& voice) {
  Samples out(static_cast<size_t>(seconds * SampleRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / SampleRate);
  return out;
}

void MixInto(Samples& dst, const Samples& src, float at, float gain) {
  const auto start = static_cast<size_t>(std::max(0.0f, at) * SampleRate);
  // Grows but never shrinks, and fills the new part with silence, so an empty dst works as a
  // start.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

Samples Join(const std::vector<Samples>& parts) {
  Samples out;
  for (const Samples& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

void Normalize(Samples& samples, float peak) {
  const float loudest = Loudest(samples);
  // Silence has no peak to scale by and is left alone.
  if (loudest > 0) Scale(samples, peak / loudest);
}

void Normalize(StereoSamples& sound, float peak) {
  const float loudest = std::max(Loudest(sound.left), Loudest(sound.right));
  if (loudest <= 0) return;
  Scale(sound.left, peak / loudest);
  Scale(sound.right, peak / loudest);
}

void RemoveOffset(Samples& samples) {
  if (samples.empty()) return;
  constexpr float CutoffHz = 20;
  const float keep = 1 - TwoPi * CutoffHz / SampleRate;
  float previousIn = 0, previousOut = 0;
  for (float& s : samples) {
    const float out = s - previousIn + keep * previousOut;
    // The input must be kept before s is overwritten, since the next step needs both the old input
    // and the new output.
    previousIn = s;
    previousOut = s = out;
  }
  double sum = 0;
  for (float s : samples) sum += s;
  // A raised cosine over the whole sound, whose mean is one half.
  const double n = static_cast<double>(samples.size());
  // The bump averages one half, so twice the mean is needed to take out the whole sum.
  const double perSample = 2 * sum / n;
  for (size_t i = 0; i < samples.size(); ++i) {
    // The half-sample shift makes the bump symmetrical, close to 0 at both ends and 1 in the
    // middle.
    const double bump = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * (static_cast<double>(i) + 0.5) / n);
    samples[i] -= static_cast<float>(perSample * bump);
  }
}

}  // namespace mediagen
