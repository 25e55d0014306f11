// A tiny step sequencer: tracks of note names on a grid of steps, played
// by simple instruments into a buffer whose end wraps to its start.
#pragma once

#include <string>
#include <vector>

#include "tools/mediagen/audio/synth.h"

namespace mediagen {

enum class Instrument { Lead, Bass, Pluck, Pad, Kick, Snare, HiHat };

// Tokens separated by spaces, one per step: a note ("c4", "f#5", "bb3"),
// "-" to hold the previous note one more step, "." for silence. Drum
// tracks use "x" for a hit.
struct Track {
  Instrument instrument;
  std::string steps;
  float gain;
  float pan = 0;  // -1 all left, 0 in the middle, 1 all right
};

struct Song {
  float stepsPerSecond;
  int stepCount;  // the loop length; shorter tracks repeat
  std::vector<Track> tracks;
};

// The rendered loop, exactly stepCount steps long, free of any offset and
// with its loudest sample at `peak` of full scale.
StereoSamples RenderLoop(const Song& song, float peak);

}  // namespace mediagen
