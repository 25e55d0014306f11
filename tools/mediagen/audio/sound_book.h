// Every sound effect and voice of the game by its resource name, and the
// three music loops by file name.
#pragma once

#include "tools/mediagen/audio/synth.h"

namespace mediagen {

struct NamedSound {
  const char* name;
  Samples (*make)();
};

// The 28 sound resources, in the game's slot order.
extern const NamedSound SoundBook[28];

// The music loops: each is a whole number of bars and joins end to start.
struct NamedMusic {
  const char* fileName;
  Samples (*make)();
};
extern const NamedMusic MusicBook[3];

}  // namespace mediagen
