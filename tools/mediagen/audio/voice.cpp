// Syllables to segments, segments to samples.
#include "tools/mediagen/audio/voice.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace mediagen {
namespace {

// Centre frequencies in Hz of the three resonances, before the style's formantScale is applied.
struct Formants {
  float f1, f2, f3;
};

Formants VowelFormants(char vowel) {
  switch (vowel) {
    case 'a': return {800, 1250, 2600};
    case 'i': return {300, 2300, 3000};
    case 'u': return {350, 1300, 2300};
    case 'e': return {500, 1900, 2600};
    case 'o': return {500, 900, 2500};
    default: return {270, 1200, 2400};  // the nasal hum of "n"
  }
}

// One stretch of the phrase with what it sounds like.
struct Segment {
  float seconds;
  // A target, not an immediate value: Speak glides towards it from wherever the previous segment
  // left off.
  Formants formants;
  float voiced;      // 0..1 pulse level
  float noise;       // 0..1 noise level
  float noiseBand;   // centre of the noise band in Hz (0: shaped by the formants)
};

// strchr also finds the closing zero, so '\0' would count as a vowel; Segments passes the last
// character of a token, which is never empty.
bool IsVowel(char c) { return std::strchr("aiueo", c) != nullptr; }

// The consonant part of a syllable before its vowel.
void AddConsonant(const std::string& c, Formants vowel, float unit, std::vector<Segment>& out) {
  // The shape of a closed mouth: a low first formant, with the other two already where the coming
  // vowel wants them.
  const Formants closed{250, vowel.f2, vowel.f3};
  if (c == "k" || c == "t" || c == "p" || c == "ch" || c == "ts") {
    // A silent closure, then a burst of noise. For "ka" at 0.12 s per syllable that is 0.036 s of
    // silence and 0.014 s of noise around 1800 Hz.
    out.push_back({unit * 0.3f, closed, 0, 0, 0});
    out.push_back({unit * 0.12f, vowel, 0, 0.9f, c == "k" ? 1800.0f : c == "p" ? 900.0f : 4000.0f});
  } else if (c == "s" || c == "sh" || c == "f" || c == "h") {
    // An "h" has no band of its own; the 0 makes Speak colour its noise with the vowel that
    // follows.
    const float band = c == "s" ? 6000.0f : c == "sh" ? 3200.0f : c == "f" ? 1500.0f : 0.0f;
    out.push_back({unit * 0.45f, vowel, 0, c == "h" ? 0.7f : 0.6f, band});
  } else if (c == "g" || c == "d" || c == "b" || c == "j" || c == "z") {
    // Unlike the "k" group, the voice goes on murmuring through the closure.
    out.push_back({unit * 0.25f, closed, 0.35f, 0, 0});
    out.push_back({unit * 0.08f, vowel, 0.5f, 0.5f, c == "j" || c == "z" ? 3500.0f : 1500.0f});
  } else if (c == "n" || c == "m") {
    out.push_back({unit * 0.35f, VowelFormants('n'), 0.45f, 0, 0});
  } else if (c == "r") {
    out.push_back({unit * 0.12f, {350, 1400, 2200}, 0.4f, 0, 0});
  } else if (c == "y") {
    out.push_back({unit * 0.25f, VowelFormants('i'), 0.7f, 0, 0});
  } else if (c == "w") {
    out.push_back({unit * 0.25f, VowelFormants('u'), 0.7f, 0, 0});
  }
}

std::vector<Segment> Segments(const char* text, float unit) {
  std::vector<Segment> out;
  std::istringstream words(text);
  std::string syllable;
  while (words >> syllable) {
    if (syllable == "-") {
      // Lengthens whatever segment came last: "o -" lasts 0.75 + 0.8 = 1.55 units, and a dash
      // after "." stretches the pause. A dash at the very start is ignored.
      if (!out.empty()) out.back().seconds += unit * 0.8f;
    } else if (syllable == ".") {
      out.push_back({unit * 0.5f, VowelFormants('n'), 0, 0, 0});
    } else if (syllable == "n") {
      // Tested before the general case, which would read a lone "n" as a consonant with a "u"
      // after it.
      out.push_back({unit * 0.8f, VowelFormants('n'), 0.55f, 0, 0});
    } else {
      // A syllable that ends in no vowel gets "u", and all of it is taken as the consonant.
      const char vowel = IsVowel(syllable.back()) ? syllable.back() : 'u';
      const std::string consonant = IsVowel(syllable.back()) ? syllable.substr(0, syllable.size() - 1) : syllable;
      AddConsonant(consonant, VowelFormants(vowel), unit, out);
      out.push_back({unit * 0.75f, VowelFormants(vowel), 1, 0, 0});
    }
  }
  return out;
}

// Moves value a little towards target each sample, so that a glide takes the
// same time at any sample rate.
float Approach(float value, float target, float perSecond) {
  // Closes a fixed share of the remaining gap per sample, so 1 / perSecond is the time constant:
  // 88 takes about 11 ms, 441 about 2 ms. Keep perSecond below SampleRate, or the value
  // overshoots.
  return value + (target - value) * perSecond / SampleRate;
}

}  // namespace

Samples Speak(const char* syllables, const VoiceStyle& style) {
  const std::vector<Segment> segments = Segments(syllables, style.syllableSeconds);
  float total = 0;
  for (const Segment& s : segments) total += s.seconds;
  Samples out;
  Sweep glottis;
  Resonator r1, r2, r3, hiss;
  Random noise(7);
  // Starting from the first segment's own formants avoids a glide at the opening.
  Formants f = segments.empty() ? VowelFormants('a') : segments.front().formants;
  float voiced = 0, breathNoise = 0, t = 0;
  for (const Segment& s : segments) {
    // Time runs on across segments, because pitch and vibrato follow the whole phrase.
    for (int i = 0; i < static_cast<int>(s.seconds * SampleRate); ++i, t += 1.0f / SampleRate) {
      const float progress = t / total;
      const float pitch = (style.pitch + (style.pitchEnd - style.pitch) * progress) * (1 + 0.015f * SineWave(t * 5.5f));
      f = {Approach(f.f1, s.formants.f1, 88), Approach(f.f2, s.formants.f2, 88),
           Approach(f.f3, s.formants.f3, 88)};
      voiced = Approach(voiced, s.voiced, 220);
      breathNoise = Approach(breathNoise, s.noise, 441);
      // Breath is scaled by the voiced level too, so it falls away in pauses and unvoiced
      // consonants.
      const float source = SawWave(glottis.Next(pitch)) * voiced + noise.Signed() * style.breath * voiced;
      const float k = style.formantScale;
      // The three resonators work side by side on the same source, the higher ones quieter.
      float sample = r1.Process(source, f.f1 * k, 90) * 1.0f + r2.Process(source, f.f2 * k, 120) * 0.6f +
                     r3.Process(source, f.f3 * k, 180) * 0.3f;
      const float n = noise.Signed() * breathNoise;
      sample += s.noiseBand > 0 ? hiss.Process(n, s.noiseBand, s.noiseBand * 0.5f) * 0.8f : r2.Process(n, f.f2 * k, 200) * 0.4f;
      out.push_back(sample);
    }
  }
  // Short fades keep the ends free of clicks.
  for (size_t i = 0; i < out.size() && i < 200; ++i) {
    // Both ends are scaled in one pass: the first and last samples become 0 and full level is
    // reached 200 samples in.
    out[i] *= static_cast<float>(i) / 200;
    out[out.size() - 1 - i] *= static_cast<float>(i) / 200;
  }
  // Comes after the fades, so a peak that they reduced doesn't set the level.
  Normalize(out, 0.8f);
  return out;
}

}  // namespace mediagen
