// WAVE clips through the audio engine, as the game loads its sounds (from
// resources) and its music (from files): loaded, played, stopped and freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/audio_engine.h"
#include "media/sound_clip.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/fuzz/fuzz_input_resource.h"

namespace {

AudioEngine* engine = nullptr;
karnoby_fuzz::InputResource* sound = nullptr;

void PlayAndFree(SoundClip* clip) {
  if (clip == nullptr) return;
  clip->SetRepeatCount(1);
  clip->Play(DMUS_SEGF_SECONDARY, nullptr);
  clip->Stop(0);
  delete clip;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine = new AudioEngine;
  if (FAILED(engine->OpenAudio(nullptr, 128, DMUS_APATH_DYNAMIC_STEREO))) std::abort();
  if (FAILED(engine->SetSearchFolder(karnoby_fuzz::InputFolder().c_str()))) std::abort();
  sound = new karnoby_fuzz::InputResource("WAVE", "FUZZED");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sound->Hold(data, size);
  SoundClip* clip = nullptr;
  engine->LoadClipFromResource(&clip, "FUZZED", "WAVE");
  PlayAndFree(clip);
  karnoby_fuzz::WriteInputFile(data, size, "music.wav");
  clip = nullptr;
  engine->LoadClipFromFile(&clip, "music.wav");
  PlayAndFree(clip);
  return 0;
}
