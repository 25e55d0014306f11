// What each of the game's sounds is made of.
#include "tools/mediagen/audio/sound_book.h"

#include "tools/mediagen/audio/music.h"
#include "tools/mediagen/audio/sound_effects.h"
#include "tools/mediagen/audio/voice.h"

namespace mediagen {
namespace {

VoiceStyle Runner(float pitch = 330) { return {pitch, pitch * 0.8f, 0.12f, 1.2f, 0.05f}; }
VoiceStyle Boss(float pitch) { return {pitch, pitch * 0.75f, 0.16f, 0.85f, 0.12f}; }
VoiceStyle Announcer() { return {220, 170, 0.13f, 1.0f, 0.04f}; }

Samples Shout(Samples voice) {
  Normalize(voice, 0.85f);
  return voice;
}

// A voice with a short fanfare under it.
Samples WithJingle(Samples voice, const std::vector<float>& notes, float step) {
  Samples out = Arpeggio(notes, step, 0.35f, 0.25f);
  MixInto(out, voice, 0.05f, 1.1f);
  Normalize(out, 0.85f);
  return out;
}

}  // namespace

const NamedSound SoundBook[28] = {
    {"SHOT", [] { return Blip(0.06f, 1400, 700, 0.25f); }},
    {"OHARAI", [] { return Shout(Speak("o ha ra i -", Runner())); }},
    {"BREAK", [] { return NoiseBurst(0.35f, 2400, 300, 60, 11); }},
    {"BREAK2", [] { return NoiseBurst(0.6f, 1600, 500, 40, 12); }},
    {"GET", [] { return Arpeggio({84, 88, 91}, 0.04f, 0.15f); }},
    {"CRASH", [] { return NoiseBurst(0.4f, 900, 200, 50, 13); }},
    {"EMPTY", [] { return Blip(0.08f, 300, 200, 0.5f); }},
    {"BONUS", [] { return Arpeggio({76, 79, 84, 88}, 0.05f, 0.2f); }},
    {"POSE", [] { return Arpeggio({81, 76}, 0.09f, 0.25f, 0.25f); }},
    {"COUNT", [] { return Blip(0.09f, 1000, 1000, 0.5f); }},
    {"DASH", [] { return Whoosh(0.45f, 300, 1500); }},
    {"DOWN", [] { return Whoosh(0.5f, 1200, 200); }},
    {"EXTEND", [] { return Arpeggio({72, 76, 79, 84, 79, 84, 88}, 0.07f, 0.3f, 0.25f); }},
    {"TITLE", [] { return Shout(Speak("do ra be ru . ka ru no bi -", Announcer())); }},
    {"SPEEDUP", [] { return Arpeggio({60, 64, 67, 72, 76}, 0.04f, 0.15f, 0.125f); }},
    {"AITA", [] { return Shout(Speak("a i ta -", Runner(380))); }},
    {"HA", [] { return Shout(Speak("ha -", Runner(350))); }},
    {"YA", [] { return Shout(Speak("ya -", Runner(360))); }},
    {"HAI", [] { return Shout(Speak("ha i -", Runner(340))); }},
    {"BEKURA", [] { return Shout(Speak("be ku ra - -", Boss(110))); }},
    {"BEKURA2", [] { return Shout(Speak("gu o o - - - -", Boss(90))); }},
    {"GOMIRUN", [] { return Shout(Speak("go mi ru n -", Boss(150))); }},
    {"ORENOBANANA", [] { return Shout(Speak("o re no ba na na -", Boss(160))); }},
    {"NANJA", [] { return Shout(Speak("na n ja - -", Boss(130))); }},
    {"OTAKU", [] { return Shout(Speak("o ta ku -", Boss(140))); }},
    {"FINISH", [] { return WithJingle(Speak("fi ni shu -", Announcer()), {72, 76, 79, 84, 84}, 0.12f); }},
    {"TIMEUP", [] { return WithJingle(Speak("ta i mu a . pu", Announcer()), {67, 66, 65, 64}, 0.15f); }},
    {"LOSE", [] { return WithJingle(Speak("a a - - -", Runner(300)), {64, 63, 62, 59}, 0.22f); }},
};

const NamedMusic MusicBook[3] = {
    {"karnoby_stage1EX.wav", StageMusic},
    {"karnoby_boss1.wav", BossMusic},
    {"kivalo2.wav", TitleMusic},
};

}  // namespace mediagen
