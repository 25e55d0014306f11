// The stage, boss and title loops. Each runs through a few sections (the
// tune, a varied repeat, a bridge in other chords) before it comes round, so
// that it does not grow tiresome within a run; the last bar leads back into
// the first.
#include "tools/mediagen/audio/music.h"

#include <initializer_list>
#include <string>

#include "tools/mediagen/audio/sequencer.h"

namespace mediagen {
namespace {

// Loud enough to carry, with room left for the volleys, blows and voices over it.
constexpr float MusicPeak = 0.35f;

// Joins bars into one track.
std::string Bars(std::initializer_list<const char*> bars) {
  std::string out;
  for (const char* bar : bars) out += std::string(bar) + " ";
  return out;
}

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part + " ";
  return out;
}

// Bars of rest.
std::string Rest(int bars) { return Repeat(". . . . . . . . . . . . . . . .", bars); }

// A bar of the given pattern with every "r" replaced by the root note.
std::string OnRoots(const std::string& pattern, std::initializer_list<const char*> roots) {
  std::string out;
  for (const char* root : roots) {
    for (char c : pattern) {
      if (c == 'r') {
        out += root;
      } else {
        out += c;
      }
    }
    out += " ";
  }
  return out;
}

}  // namespace

// 24 bars at 140 beats a minute: the tune, the tune again with a harmony
// above it, then a bridge in C and B minor that turns back to D.
StereoSamples StageMusic() {
  Song song{140.0f * 4 / 60, 24 * 16, {}};
  const std::string tune = Bars({"d5 - - - e5 - g5 - a5 - - - g5 - e5 -", "d5 - - - b4 - a4 - b4 - d5 - e5 - - -",
                                 "g5 - - - a5 - b5 - a5 - g5 - e5 - d5 -", "e5 - - - - - - - . . d5 e5 g5 - a5 -",
                                 "b5 - - - a5 - g5 - a5 - - - e5 - d5 -", "e5 - g5 - a5 - - - g5 - e5 - d5 - - -",
                                 "b4 - d5 - e5 - g5 - a5 - g5 - e5 - g5 -", "d5 - - - - - - - . . . . . . . ."});
  const std::string bridge =
      Bars({"e5 - - - . . . . g5 - - - e5 - c5 -", "d5 - - - f#5 - - - a5 - - - - - - -",
            "b4 - - - d5 - f#5 - b5 - - - a5 - f#5 -", "g5 - - - - - - - e5 - - - - - - -",
            "c5 - e5 - g5 - c6 - b5 - - - g5 - - -", "a5 - - - f#5 - - - d5 - - - f#5 - - -",
            "g5 - - - b5 - - - e6 - - - d6 - b5 -", "c#6 - - - - - - - a5 - - - . . . ."});
  const std::string harmony = Bars({"f#5 - - - g5 - b5 - d6 - - - b5 - g5 -", "f#5 - - - d5 - c#5 - d5 - f#5 - g5 - - -",
                                    "b5 - - - d6 - d6 - c#6 - b5 - g5 - f#5 -", "g5 - - - - - - - . . f#5 g5 b5 - c#6 -",
                                    "d6 - - - c#6 - b5 - c#6 - - - g5 - f#5 -", "g5 - b5 - c#6 - - - b5 - g5 - f#5 - - -",
                                    "d5 - f#5 - g5 - b5 - c#6 - b5 - g5 - b5 -", "f#5 - - - - - - - . . . . . . . ."});
  const std::string tuneBass = OnRoots("r - . r r - . r r - . r r - r -", {"d3", "g2", "e3", "a2", "b2", "g2", "e3", "d3"});
  const std::string beat = "x . . . x . . . x . . . x . . x";
  song.tracks.push_back({Instrument::Lead, tune + tune + bridge, 0.3f, -0.25f});
  song.tracks.push_back({Instrument::Pluck, Rest(8) + harmony + Rest(8), 0.12f, 0.5f});
  song.tracks.push_back({Instrument::Bass,
                         tuneBass + tuneBass +
                             OnRoots("r - - - . . r - r - - - . . r -", {"c3", "d3", "b2", "e3", "c3", "d3", "e3", "a2"}),
                         0.55f});
  song.tracks.push_back({Instrument::Pluck,
                         Repeat(OnRoots("r . . . r . . . r . . . r . . .", {"a4", "b4", "g4", "e4", "f#4", "d4", "g4", "a4"}), 2) +
                             OnRoots("r . r . r . r . r . r . r . r .", {"e4", "f#4", "d4", "g4", "e4", "f#4", "g4", "e4"}),
                         0.15f, 0.35f});
  song.tracks.push_back(
      {Instrument::Kick, Repeat(beat, 16) + Repeat("x . . . . . . . x . . . . . . .", 7) + "x . . . x . . . x . x . x x x x", 0.6f});
  song.tracks.push_back({Instrument::Snare,
                         Repeat(". . . . x . . . . . . . x . . .", 16) + Repeat(". . . . . . . . x . . . . . . .", 7) +
                             ". . . . x . . . x . x x x x x x",
                         0.3f, 0.1f});
  song.tracks.push_back({Instrument::HiHat,
                         Repeat(". . x . . . x . . . x . . . x x", 16) + Repeat("x . x . x . x . x . x . x . x .", 8), 0.25f,
                         0.5f});
  return RenderLoop(song, MusicPeak);
}

// 28 bars at 150: the threat, its answer an octave higher, a bridge that
// climbs through C, D, A minor and B, and a four-bar drum break.
StereoSamples BossMusic() {
  Song song{150.0f * 4 / 60, 28 * 16, {}};
  const std::string threat =
      Bars({"e5 - - - . . g5 - f#5 - - - e5 - d5 -", "e5 - - - - - - - b4 - - - d5 - e5 -",
            "c5 - - - e5 - g5 - c6 - - - b5 - g5 -", "a5 - - - g5 - f#5 - d5 - - - - - - -",
            "e5 - e5 - g5 - e5 - a5 - g5 - e5 - d5 -", "e5 - - - b4 - - - e5 - - - g5 - - -",
            "g5 - - - f#5 - - - e5 - - - d5 - - -", "b4 - - - - - - - d#5 - - - - - - -"});
  const std::string answer =
      Bars({"e5 - - - . . g5 - a5 - - - b5 - a5 -", "g5 - - - - - - - e5 - - - g5 - b5 -",
            "c6 - - - b5 - g5 - e5 - - - g5 - c6 -", "b5 - - - a5 - f#5 - d#5 - - - - - - -",
            "e5 - e5 - g5 - e5 - a5 - g5 - e5 - d5 -", "e5 - - - b4 - - - e5 - - - g5 - - -",
            "a5 - - - g5 - - - f#5 - - - d#5 - - -", "e5 - - - - - - - . . . . . . . ."});
  const std::string climb =
      Bars({"g5 - - - e5 - - - c5 - - - e5 - g5 -", "c6 - - - - - - - b5 - - - g5 - - -",
            "a5 - - - f#5 - - - d5 - - - f#5 - a5 -", "d6 - - - - - - - c6 - - - a5 - - -",
            "e5 - - - a5 - - - c6 - - - a5 - e5 -", "a5 - - - - - - - g5 - - - e5 - - -",
            "f#5 - - - b5 - - - d#6 - - - b5 - f#5 -", "b5 - - - - - - - d#5 - - - - - - -"});
  const std::string gallop = "r r r r r r r r";
  const std::string threatBass = Repeat(OnRoots(gallop, {"e2", "e2", "c2", "d2", "e2", "e2", "g2", "b1"}), 2);
  const std::string beat = "x . . x x . . . x . . x x . x .";
  song.tracks.push_back({Instrument::Lead, threat + answer + climb + Rest(4), 0.28f, -0.2f});
  song.tracks.push_back({Instrument::Bass,
                         threatBass + threatBass + Repeat(OnRoots(gallop, {"c2", "c2", "d2", "d2", "a1", "a1", "b1", "b1"}), 2) +
                             OnRoots(gallop, {"e2", "e2", "e2", "e2", "e2", "e2", "b1", "b1"}),
                         0.5f});
  song.tracks.push_back({Instrument::Pad, Rest(16) + OnRoots("r - - - - - - - - - - - - - - -", {"c4", "d4", "a3", "b3", "c4", "d4", "a3", "b3"}) +
                                              Rest(4),
                         0.12f, 0.45f});
  song.tracks.push_back({Instrument::Kick, Repeat(beat, 24) + Repeat("x . . . x . . . x . . . x . . .", 3) + "x . x . x . x . x x x x x x x x", 0.6f});
  song.tracks.push_back({Instrument::Snare,
                         Repeat(". . . . x . . . . . . . x . . x", 24) + Repeat(". . . . . . . . . . . . . . . .", 3) +
                             ". . . . . . . . x . x . x x x x",
                         0.35f, 0.1f});
  song.tracks.push_back({Instrument::HiHat, Repeat("x . x x x . x x x . x x x . x x", 28), 0.2f, -0.5f});
  return RenderLoop(song, MusicPeak);
}

// 16 bars at 90: the theme on a harp, again with a slow tune over it, a
// bridge in A minor and F, and the theme once more before it turns round.
StereoSamples TitleMusic() {
  Song song{90.0f * 4 / 60, 16 * 16, {}};
  const std::string theme = Bars({"g5 . d5 . b4 . d5 . e5 . d5 . b4 . a4 .", "e5 . b4 . g4 . b4 . d5 . b4 . g4 . e4 .",
                                  "c5 . g4 . e5 . g4 . d5 . c5 . b4 . g4 .", "a4 . d5 . f#5 . a5 . g5 . f#5 . d5 . a4 ."});
  const std::string bridge = Bars({"a5 . e5 . c5 . e5 . a5 . g5 . e5 . c5 .", "f5 . c5 . a4 . c5 . f5 . e5 . c5 . a4 .",
                                   "e5 . c5 . g4 . c5 . e5 . g5 . c6 . g5 .", "f#5 . d5 . a4 . d5 . f#5 . a5 . d6 . a5 ."});
  const std::string tune = Bars({"b5 - - - - - - - a5 - - - g5 - - -", "g5 - - - - - - - e5 - - - - - - -",
                                 "e5 - - - g5 - - - c6 - - - b5 - - -", "a5 - - - - - - - f#5 - - - - - - -"});
  const std::string held = "r - - - - - - - - - - - - - - -";
  const std::string lowPad = OnRoots(held, {"g3", "e3", "c3", "d3"});
  const std::string highPad = OnRoots(held, {"d4", "b3", "g3", "a3"});
  const std::string bass = OnRoots("r - - - . . . . r - - - . . r .", {"g2", "e2", "c2", "d2"});
  song.tracks.push_back({Instrument::Pad, lowPad + lowPad + OnRoots(held, {"a3", "f3", "c3", "d3"}) + lowPad, 0.2f, -0.4f});
  song.tracks.push_back({Instrument::Pad, highPad + highPad + OnRoots(held, {"e4", "c4", "g3", "a3"}) + highPad, 0.15f, 0.4f});
  song.tracks.push_back({Instrument::Pluck, theme + theme + bridge + theme, 0.3f, 0.25f});
  song.tracks.push_back({Instrument::Lead, Rest(4) + tune + Rest(8), 0.1f, -0.3f});
  song.tracks.push_back({Instrument::Bass, bass + bass + OnRoots("r - - - . . . . r - - - . . r .", {"a2", "f2", "c2", "d2"}) + bass, 0.45f});
  return RenderLoop(song, MusicPeak);
}

}  // namespace mediagen
