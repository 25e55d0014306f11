// Parsing note patterns and playing them with the instruments.
#include "tools/mediagen/audio/sequencer.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace mediagen {
namespace {

// A note name to its number, or -1 for anything else.
float NoteNumber(const std::string& token) {
  // Indexed from 'a' but counted in semitones above c, because octave numbers change at c.
  static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (token.empty() || token[0] < 'a' || token[0] > 'g') return -1;
  int note = Semitones[token[0] - 'a'];
  size_t i = 1;
  // A 'b' in first place is the note b, and from the second place on it is a flat: "bb3" starts at
  // 11 and drops to 10.
  for (; i < token.size() && (token[i] == '#' || token[i] == 'b'); ++i) note += token[i] == '#' ? 1 : -1;
  if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
  // The added octave lines the numbers up with NoteFrequency: "a4" gives 9 + 12 * 5 = 69, which is
  // 440 Hz.
  return static_cast<float>(note + 12 * (token[i] - '0' + 1));
}

// Steps count from the start of the track's own pattern; RenderLoop adds the start of the current
// repeat.
struct Note {
  int step;
  int length;
  float number;  // -1 for a drum hit
};

std::vector<Note> ParseTrack(const std::string& steps) {
  std::vector<Note> notes;
  std::istringstream tokens(steps);
  std::string token;
  for (int step = 0; tokens >> token; ++step) {
    if (token == "-") {
      // Extends the last note only if it reaches right up to this step, so a hold after a rest
      // does nothing: "c4 - . -" gives one note of length 2.
      if (!notes.empty() && notes.back().step + notes.back().length == step) ++notes.back().length;
    } else if (token == "x") {
      notes.push_back({step, 1, -1});
    } else if (token != ".") {
      notes.push_back({step, 1, NoteNumber(token)});
    }
  }
  return notes;
}

// One note of an instrument, `seconds` of held length, with its release tail.
Samples PlayNote(Instrument instrument, float number, float seconds, std::uint32_t seed) {
  // Drum hits carry -1 and get frequency 0, which the drum cases below never read.
  const float f = number > 0 ? NoteFrequency(number) : 0;
  Sweep tone, wobble;
  Random noise(seed);
  Resonator filter;
  switch (instrument) {
    case Instrument::Lead:
      // The envelope ends at seconds + 0.09, a little before the buffer does, so the release dies
      // out fully.
      return Render(seconds + 0.12f, [&](float t) {
        // Vibrato of 0.6 percent either way at 5.5 Hz, faded in over the first quarter second so
        // that short notes stay steady.
        const float vibrato = 1 + 0.006f * SineWave(wobble.Next(5.5f)) * std::min(t * 4, 1.0f);
        return SquareWave(tone.Next(f * vibrato), 0.25f) * GateEnvelope(t, 0.01f, seconds - 0.02f, 0.1f);
      });
    case Instrument::Bass:
      return Render(seconds + 0.05f, [&](float t) { return TriangleWave(tone.Next(f)) * GateEnvelope(t, 0.005f, seconds * 0.8f, 0.05f); });
    case Instrument::Pluck:
      // Rings for a fixed 0.35 s, whatever the held length.
      return Render(0.35f, [&](float t) { return SquareWave(tone.Next(f), 0.125f) * PluckEnvelope(t, 0.003f, 0.35f); });
    case Instrument::Pad:
      return Render(seconds + 0.3f, [&](float t) {
        // Two saws 0.4 percent apart beat slowly against each other, about 1.8 times a second at
        // 440 Hz.
        const float chorus = SawWave(tone.Next(f)) + SawWave(wobble.Next(f * 1.004f));
        return filter.Process(chorus, f * 3, f * 2) * GateEnvelope(t, 0.15f, seconds, 0.3f);
      });
    case Instrument::Kick:
      // The pitch drops from 165 Hz towards 45 Hz and is near 51 Hz after 0.1 s.
      return Render(0.25f, [&](float t) { return SineWave(tone.Next(45 + 120 * std::exp(-t * 30))) * PluckEnvelope(t, 0.002f, 0.25f); });
    case Instrument::Snare:
      return Render(0.18f, [&](float t) {
        return (noise.Signed() * 0.8f + TriangleWave(tone.Next(190)) * 0.4f) * PluckEnvelope(t, 0.001f, 0.18f);
      });
    case Instrument::HiHat:
      return Render(0.05f, [&](float t) { return filter.Process(noise.Signed(), 8000, 4000) * 2 * PluckEnvelope(t, 0.001f, 0.05f); });
  }
  return {};
}

// Takes a loop's mean out: the loop joins itself, so no edge is disturbed.
void RemoveLoopOffset(Samples& loop) {
  double sum = 0;
  for (float s : loop) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(loop.size()));
  for (float& s : loop) s -= mean;
}

}  // namespace

StereoSamples RenderLoop(const Song& song, float peak) {
  const float stepSeconds = 1.0f / song.stepsPerSecond;
  const auto length = static_cast<size_t>(std::lround(static_cast<float>(song.stepCount) * stepSeconds * SampleRate));
  StereoSamples loop{Samples(length, 0), Samples(length, 0)};
  std::uint32_t seed = 1;
  for (const Track& track : song.tracks) {
    const std::vector<Note> notes = ParseTrack(track.steps);
    // Counted from the tokens, not the notes, because rests at the end of a pattern leave no note
    // but still take up time in each repeat.
    int trackLength = 0;
    std::istringstream counter(track.steps);
    for (std::string token; counter >> token;) ++trackLength;
    // Equal power across the field, so a track keeps its loudness wherever it stands.
    const float angle = (track.pan + 1) * 0.785398f;  // 0 all left, a quarter turn all right
    // The square root of two makes the middle position exactly track.gain on both sides; hard left
    // gives 1.414 times the gain on the left and practically nothing on the right.
    const float left = track.gain * std::cos(angle) * 1.41421f, right = track.gain * std::sin(angle) * 1.41421f;
    // The test for a length above zero matters: an empty track would never advance start.
    for (int start = 0; trackLength > 0 && start < song.stepCount; start += trackLength) {
      for (const Note& note : notes) {
        // Cuts a last repeat that overruns the loop: with 16 steps and a 6-step track, the repeat
        // at 12 plays its steps 0 to 3.
        if (start + note.step >= song.stepCount) continue;
        // A new seed for each note keeps repeated snare and hi-hat hits from being identical
        // noise.
        const Samples sound = PlayNote(track.instrument, note.number, static_cast<float>(note.length) * stepSeconds, seed++);
        const auto at = static_cast<size_t>(static_cast<float>(start + note.step) * stepSeconds * SampleRate);
        for (size_t i = 0; i < sound.size(); ++i) {
          // The modulo wraps tails round: in a loop of 1000 samples, sample 150 of a sound placed
          // at 900 lands at 50.
          loop.left[(at + i) % length] += sound[i] * left;
          loop.right[(at + i) % length] += sound[i] * right;
        }
      }
    }
  }
  // Has to come before Normalize, since taking the mean out shifts the peaks.
  RemoveLoopOffset(loop.left);
  RemoveLoopOffset(loop.right);
  Normalize(loop, peak);
  return loop;
}

}  // namespace mediagen
