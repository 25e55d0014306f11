// A small formant speaker for the game's voices: it reads syllables written
// in romaji ("o ha ra i") and sings them with a pulse source shaped by
// vowel resonances, with noise for the consonants.
#pragma once

#include "tools/mediagen/audio/synth.h"

namespace mediagen {

struct VoiceStyle {
  float pitch = 300;          // Hz at the start of the phrase
  float pitchEnd = 240;       // Hz at its end
  float syllableSeconds = 0.14f;
  float formantScale = 1.15f;  // above 1 for a small, bright voice
  float breath = 0.05f;        // noise mixed into the voiced sound
};

// Syllables are separated by spaces; "-" lengthens the previous vowel and
// "." is a short pause.
Samples Speak(const char* syllables, const VoiceStyle& style);

}  // namespace mediagen
