// Every sound effect and voice of the game by its resource name, and the
// three music loops by file name.
#pragma once

#include "tools/mediagen/audio/synth.h"

namespace mediagen {

struct NamedSound {
  const char* name;
  float peak;  // the loudest sample, of full scale
  Samples (*make)();
};

// The 28 sound resources, in the game's slot order.
extern const NamedSound SoundBook[28];
// The finished sound: free of any offset and at its peak level.
Samples MakeSound(const NamedSound& sound);

// The music loops: each is a whole number of bars and joins end to start.
struct NamedMusic {
  const char* fileName;
  StereoSamples (*make)();
};
extern const NamedMusic MusicBook[3];

}  // namespace mediagen
