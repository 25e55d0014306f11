// The stage, boss and title loops.
#include "tools/mediagen/audio/music.h"

#include <initializer_list>
#include <string>

#include "tools/mediagen/audio/sequencer.h"

namespace mediagen {
namespace {

// Joins bars into one track.
std::string Bars(std::initializer_list<const char*> bars) {
  std::string out;
  for (const char* bar : bars) out += std::string(bar) + " ";
  return out;
}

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

Samples StageMusic() {
  Song song{140.0f * 4 / 60, 128, {}};
  song.tracks.push_back({Instrument::Lead,
                         Bars({"d5 - - - e5 - g5 - a5 - - - g5 - e5 -", "d5 - - - b4 - a4 - b4 - d5 - e5 - - -",
                               "g5 - - - a5 - b5 - a5 - g5 - e5 - d5 -", "e5 - - - - - - - . . d5 e5 g5 - a5 -",
                               "b5 - - - a5 - g5 - a5 - - - e5 - d5 -", "e5 - g5 - a5 - - - g5 - e5 - d5 - - -",
                               "b4 - d5 - e5 - g5 - a5 - g5 - e5 - g5 -", "d5 - - - - - - - . . . . . . . ."}),
                         0.3f});
  song.tracks.push_back({Instrument::Bass, OnRoots("r - . r r - . r r - . r r - r -", {"d3", "g2", "e3", "a2", "b2", "g2", "e3", "d3"}), 0.55f});
  song.tracks.push_back({Instrument::Pluck,
                         OnRoots("r . . . r . . . r . . . r . . .", {"a4", "b4", "g4", "e4", "f#4", "d4", "g4", "a4"}), 0.15f});
  song.tracks.push_back({Instrument::Kick, "x . . . x . . . x . . . x . . x", 0.6f});
  song.tracks.push_back({Instrument::Snare, ". . . . x . . . . . . . x . . .", 0.3f});
  song.tracks.push_back({Instrument::HiHat, ". . x . . . x . . . x . . . x x", 0.25f});
  return RenderLoop(song);
}

Samples BossMusic() {
  Song song{150.0f * 4 / 60, 128, {}};
  song.tracks.push_back({Instrument::Bass, OnRoots("r r r3 r r r r3 r", {"e2", "e2", "c2", "d2", "e2", "e2", "g2", "b1"}) , 0.5f});
  song.tracks.push_back({Instrument::Lead,
                         Bars({"e5 - - - . . g5 - f#5 - - - e5 - d5 -", "e5 - - - - - - - b4 - - - d5 - e5 -",
                               "c5 - - - e5 - g5 - c6 - - - b5 - g5 -", "a5 - - - g5 - f#5 - d5 - - - - - - -",
                               "e5 - e5 - g5 - e5 - a5 - g5 - e5 - d5 -", "e5 - - - b4 - - - e5 - - - g5 - - -",
                               "g5 - - - f#5 - - - e5 - - - d5 - - -", "b4 - - - - - - - d#5 - - - - - - -"}),
                         0.28f});
  song.tracks.push_back({Instrument::Kick, "x . . x x . . . x . . x x . x .", 0.6f});
  song.tracks.push_back({Instrument::Snare, ". . . . x . . . . . . . x . . x", 0.35f});
  song.tracks.push_back({Instrument::HiHat, "x . x x x . x x x . x x x . x x", 0.2f});
  return RenderLoop(song);
}

Samples TitleMusic() {
  Song song{90.0f * 4 / 60, 64, {}};
  song.tracks.push_back({Instrument::Pad, OnRoots("r - - - - - - - - - - - - - - -", {"g3", "e3", "c3", "d3"}), 0.2f});
  song.tracks.push_back({Instrument::Pad, OnRoots("r - - - - - - - - - - - - - - -", {"d4", "b3", "g3", "a3"}), 0.15f});
  song.tracks.push_back({Instrument::Pluck,
                         Bars({"g5 . d5 . b4 . d5 . e5 . d5 . b4 . a4 .", "e5 . b4 . g4 . b4 . d5 . b4 . g4 . e4 .",
                               "c5 . g4 . e5 . g4 . d5 . c5 . b4 . g4 .", "a4 . d5 . f#5 . a5 . g5 . f#5 . d5 . a4 ."}),
                         0.3f});
  song.tracks.push_back({Instrument::Bass, OnRoots("r - - - . . . . r - - - . . r .", {"g2", "e2", "c2", "d2"}), 0.45f});
  return RenderLoop(song);
}

}  // namespace mediagen
