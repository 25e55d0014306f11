// Sound clips from the program's own WAVE resources.
#include <embedded_resources.h>
#include <gtest/gtest.h>

#include "media/audio_engine.h"
#include "media/sound_clip.h"
#include "tests/support/mix_capture.h"
#include "tests/support/wave_builder.h"

namespace {

SoundClip* const kUntouched = reinterpret_cast<SoundClip*>(0x1234);

const std::vector<std::uint8_t>& ShotWave() {
  // Static storage keeps the bytes at one address for the whole run, as the resource record points
  // at them and does not copy them.
  static const std::vector<std::uint8_t> wave = MakeWave({22050, 1, 16}, 441, 0.4, 0.05);
  return wave;
}

TEST(ClipResourceTest, SoundResourceBecomesAPlayableClip) {
  // The record is static too, so the pointer given to the registry stays valid after the test
  // ends.
  static const EmbeddedResource shot{"WAVE", "CLIPTESTSHOT", ShotWave().data(), static_cast<DWORD>(ShotWave().size())};
  RegisterEmbeddedResource(&shot);
  AudioEngine engine;
  SoundClip* slot = kUntouched;
  EXPECT_EQ(engine.LoadClipFromResource(&slot, "CLIPTESTSHOT", "WAVE"), E_UNEXPECTED);  // not opened yet
  ASSERT_EQ(engine.OpenAudio(nullptr, 128, DMUS_APATH_DYNAMIC_STEREO), S_OK);
  EXPECT_EQ(engine.LoadClipFromResource(&slot, "NO_SUCH_SOUND", "WAVE"), E_FAIL);
  EXPECT_EQ(slot, kUntouched);
  ASSERT_EQ(engine.LoadClipFromResource(&slot, "CLIPTESTSHOT", "WAVE"), S_OK);
  // The wave lasts only 0.05 seconds. Repeating it keeps the tone sounding for the whole capture.
  ASSERT_EQ(slot->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
  MixCapture capture;
  ASSERT_EQ(slot->Play(DMUS_SEGF_SECONDARY, nullptr), S_OK);
  EXPECT_GT(ToneLevel(capture.Next(4096), 441), 0.15);
  delete slot;
}

}  // namespace
