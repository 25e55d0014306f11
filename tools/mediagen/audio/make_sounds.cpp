// Writes the game's music loops and its sound resources as WAVE files:
//   make_sounds <music folder> <sound folder>
// Sounds are named after their resources: <sound folder>/SHOT.wav and so on.
#include <cstdio>
#include <string>

#include "tools/mediagen/audio/sound_book.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <music folder> <sound folder>\n", argv[0]);
    return 2;
  }
  using namespace mediagen;
  bool ok = true;
  for (const NamedMusic& music : MusicBook) {
    ok = ok && WriteFileAtomically(std::string(argv[1]) + "/" + music.fileName, EncodeWave(music.make()));
  }
  for (const NamedSound& sound : SoundBook) {
    ok = ok && WriteFileAtomically(std::string(argv[2]) + "/" + sound.name + ".wav", EncodeWave(MakeSound(sound)));
  }
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the sounds\n", argv[0]);
    return 1;
  }
  return 0;
}
