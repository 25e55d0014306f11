// The generated music and sounds mixed as the busiest play mixes them: the
// stage music under a volley every 0.1 s, strikes with their voices, hits,
// explosions and a boss voice, captured from the real mixer. Every sound
// keeps headroom, so the sum must stay clear of full scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "world/media_tables.h"
#include "generated_media.h"
#include "media/audio_engine.h"
#include "media/sound_clip.h"
#include "tests/support/mix_capture.h"

namespace {

constexpr std::size_t kFramesPerVolley = 4410;  // 0.1 s at 44,100 Hz
constexpr int kVolleys = 40;

// What sounds at each volley besides the shot itself: a strike with its voice
// and a kill, then explosions, then a boss arriving, over and over.
std::vector<SoundSlot> ExtrasAt(int volley) {
  switch (volley % 10) {
    case 0: return {SoundYa, SoundBreak2, SoundDash};
    case 3: return {SoundBreak, SoundBreak};
    case 5: return {SoundHai, SoundBreak2, SoundCrash, SoundAita};
    case 7: return {SoundOtaku, SoundBreak};
    default: return {};
  }
}

class GeneratedMix : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_media::EnterRunFolder();
    ASSERT_EQ(engine.OpenAudio(nullptr, 128, DMUS_APATH_DYNAMIC_STEREO), S_OK);
    ASSERT_EQ(engine.SetSearchFolder(generated_media::RunFolder().c_str()), S_OK);
    ASSERT_EQ(engine.LoadClipFromFile(&music, MusicFiles[MusicStage]), S_OK);
    ASSERT_EQ(music->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
    for (int slot = 0; slot < SoundSlotCount; ++slot) {
      ASSERT_EQ(engine.LoadClipFromResource(&sounds[slot], SoundResourceNames[slot], "WAVE"), S_OK);
    }
  }
  void TearDown() override {
    for (SoundClip* clip : sounds) delete clip;
    delete music;
  }

  AudioEngine engine;
  SoundClip* music = nullptr;
  SoundClip* sounds[SoundSlotCount] = {};
};

TEST_F(GeneratedMix, BusiestPlayOverTheStageMusicStaysClearOfFullScale) {
  MixCapture capture;
  ASSERT_EQ(music->Play(0, nullptr), S_OK);
  const std::size_t start = capture.Frames();
  for (int volley = 0; volley < kVolleys; ++volley) {
    ASSERT_TRUE(capture.WaitFor(start + volley * kFramesPerVolley));
    EXPECT_EQ(sounds[SoundShot]->Play(DMUS_SEGF_SECONDARY, nullptr), S_OK);
    for (SoundSlot slot : ExtrasAt(volley)) EXPECT_EQ(sounds[slot]->Play(DMUS_SEGF_SECONDARY, nullptr), S_OK);
  }
  ASSERT_TRUE(capture.WaitFor(start + (kVolleys + 10) * kFramesPerVolley));
  const std::vector<std::int16_t> mix = capture.All();
  std::size_t clipped = 0;
  int loudest = 0;
  for (std::size_t i = 2 * start; i < mix.size(); ++i) {
    loudest = std::max(loudest, std::abs(static_cast<int>(mix[i])));
    if (mix[i] >= 32767 || mix[i] <= -32767) ++clipped;
  }
  const std::size_t samples = mix.size() - 2 * start;
  EXPECT_LE(clipped * 10000, samples) << clipped << " of " << samples << " samples at full scale; loudest " << loudest;
  EXPECT_GT(loudest, 32768 / 8) << "the mix is heard at all";
}

}  // namespace
