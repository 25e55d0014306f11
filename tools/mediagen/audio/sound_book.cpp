// What each of the game's sounds is made of.
#include "tools/mediagen/audio/sound_book.h"

#include "tools/mediagen/audio/music.h"
#include "tools/mediagen/audio/sound_effects.h"
#include "tools/mediagen/audio/voice.h"

namespace mediagen {
namespace {

// The pitch falls to 80 percent over the phrase, from 330 to 264 Hz by default; the formant scale
// of 1.2 raises the resonances for a smaller-sounding speaker.
VoiceStyle Runner(float pitch = 330) { return {pitch, pitch * 0.8f, 0.12f, 1.2f, 0.05f}; }
// A formant scale below 1 lowers the resonances, which makes the speaker sound larger, and the
// higher breath value adds roughness.
VoiceStyle Boss(float pitch) { return {pitch, pitch * 0.75f, 0.16f, 0.85f, 0.12f}; }
VoiceStyle Announcer() { return {220, 170, 0.13f, 1.0f, 0.04f}; }

// Peaks (of full scale) that leave the mix room: the music, a volley every
// 0.1 s, explosions and a voice sounding at once stay clear of clipping.
constexpr float Volley = 0.16f;
constexpr float Effect = 0.3f;
// One volley, one effect and one voice at their peaks add up to 0.16 + 0.3 + 0.38 = 0.84.
constexpr float Voice = 0.38f;

// A voice with a short fanfare under it.
Samples WithJingle(Samples voice, const std::vector<float>& notes, float step) {
  // Five notes at a step of 0.12 last 4 * 0.12 + 0.35 = 0.83 s; MixInto lengthens the buffer if
  // the voice runs on past that.
  Samples out = Arpeggio(notes, step, 0.35f, 0.25f);
  // The voice enters just after the first note and slightly louder. The sum may pass full scale
  // here, because MakeSound sets the final level.
  MixInto(out, voice, 0.05f, 1.1f);
  return out;
}

}  // namespace

Samples MakeSound(const NamedSound& sound) {
  Samples samples = sound.make();
  // Offset first, level second: removing the offset changes the loudest sample, while scaling
  // leaves a zero mean at zero.
  RemoveOffset(samples);
  Normalize(samples, sound.peak);
  return samples;
}

// Order matters here, as an entry's position is its slot. The lambdas capture nothing, so they
// convert to the plain function pointer in NamedSound, and no sound is rendered until MakeSound
// calls make. The noise seeds are fixed numbers, which gives the three bursts different noise.
const NamedSound SoundBook[28] = {
    {"SHOT", Volley, [] { return Blip(0.06f, 1400, 700, 0.25f); }},
    {"OHARAI", Voice, [] { return Speak("o ha ra i -", Runner()); }},
    {"BREAK", Effect, [] { return NoiseBurst(0.35f, 2400, 300, 60, 11); }},
    {"BREAK2", Effect, [] { return NoiseBurst(0.6f, 1600, 500, 40, 12); }},
    {"GET", Effect, [] { return Arpeggio({84, 88, 91}, 0.04f, 0.15f); }},
    {"CRASH", Effect, [] { return NoiseBurst(0.4f, 900, 200, 50, 13); }},
    {"EMPTY", Effect, [] { return Blip(0.08f, 300, 200, 0.5f); }},
    {"BONUS", Effect, [] { return Arpeggio({76, 79, 84, 88}, 0.05f, 0.2f); }},
    {"POSE", Effect, [] { return Arpeggio({81, 76}, 0.09f, 0.25f, 0.25f); }},
    {"COUNT", Effect, [] { return Blip(0.09f, 1000, 1000, 0.5f); }},
    {"DASH", Effect, [] { return Whoosh(0.45f, 300, 1500); }},
    {"DOWN", Effect, [] { return Whoosh(0.5f, 1200, 200); }},
    {"EXTEND", Effect, [] { return Arpeggio({72, 76, 79, 84, 79, 84, 88}, 0.07f, 0.3f, 0.25f); }},
    {"TITLE", Voice, [] { return Speak("do ra be ru . ka ru no bi -", Announcer()); }},
    {"SPEEDUP", Effect, [] { return Arpeggio({60, 64, 67, 72, 76}, 0.04f, 0.15f, 0.125f); }},
    {"AITA", Voice, [] { return Speak("a i ta -", Runner(380)); }},
    {"HA", Voice, [] { return Speak("ha -", Runner(350)); }},
    {"YA", Voice, [] { return Speak("ya -", Runner(360)); }},
    {"HAI", Voice, [] { return Speak("ha i -", Runner(340)); }},
    {"BEKURA", Voice, [] { return Speak("be ku ra - -", Boss(110)); }},
    {"BEKURA2", Voice, [] { return Speak("gu o o - - - -", Boss(90)); }},
    {"GOMIRUN", Voice, [] { return Speak("go mi ru n -", Boss(150)); }},
    {"ORENOBANANA", Voice, [] { return Speak("o re no ba na na -", Boss(160)); }},
    {"NANJA", Voice, [] { return Speak("na n ja - -", Boss(130)); }},
    {"OTAKU", Voice, [] { return Speak("o ta ku -", Boss(140)); }},
    {"FINISH", Voice, [] { return WithJingle(Speak("fi ni shu -", Announcer()), {72, 76, 79, 84, 84}, 0.12f); }},
    {"TIMEUP", Voice, [] { return WithJingle(Speak("ta i mu a . pu", Announcer()), {67, 66, 65, 64}, 0.15f); }},
    {"LOSE", Voice, [] { return WithJingle(Speak("a a - - -", Runner(300)), {64, 63, 62, 59}, 0.22f); }},
};

// These make functions return stereo loops, so they can't go through MakeSound, which handles
// single-channel sounds with a peak from the table.
const NamedMusic MusicBook[3] = {
    {"karnoby_stage1EX.wav", StageMusic},
    {"karnoby_boss1.wav", BossMusic},
    {"kivalo2.wav", TitleMusic},
};

}  // namespace mediagen
