// The generated sounds as the program carries them: every one of the 28
// WAVE resources becomes a clip through the audio engine, the three music
// files load from the run folder and join end to start, and icon 101 loads.
#include <embedded_resources.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "world/media_tables.h"
#include "generated_media.h"
#include "media/audio_engine.h"
#include "media/sound_clip.h"

namespace {

// The PCM samples of a 16-bit mono WAVE file, or none if it is not one.
std::vector<std::int16_t> MonoSamples(const std::string& wave, int* rate) {
  if (wave.size() < 44 || wave.compare(0, 4, "RIFF") != 0 || wave.compare(8, 8, "WAVEfmt ") != 0) return {};
  std::uint16_t format, channels, bits;
  std::memcpy(&format, wave.data() + 20, 2);
  std::memcpy(&channels, wave.data() + 22, 2);
  std::memcpy(rate, wave.data() + 24, 4);
  std::memcpy(&bits, wave.data() + 34, 2);
  if (format != 1 || channels != 1 || bits != 16 || wave.compare(36, 4, "data") != 0) return {};
  std::vector<std::int16_t> samples((wave.size() - 44) / 2);
  std::memcpy(samples.data(), wave.data() + 44, samples.size() * 2);
  return samples;
}

float Seconds(const std::string& wave) {
  int rate = 0;
  const auto samples = MonoSamples(wave, &rate);
  return rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0;
}

class GeneratedSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_media::EnterRunFolder();
    ASSERT_EQ(engine.OpenAudio(nullptr, 128, DMUS_APATH_DYNAMIC_STEREO), S_OK);
  }
  AudioEngine engine;
};

TEST_F(GeneratedSounds, EverySoundResourceBecomesAClip) {
  for (const char* name : SoundResourceNames) {
    SoundClip* clip = nullptr;
    EXPECT_EQ(engine.LoadClipFromResource(&clip, name, "WAVE"), S_OK) << name;
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Play(DMUS_SEGF_SECONDARY, nullptr), S_OK) << name;
    delete clip;
  }
}

TEST_F(GeneratedSounds, EveryMusicFileLoadsAndRepeats) {
  ASSERT_EQ(engine.SetSearchFolder(generated_media::RunFolder().c_str()), S_OK);
  for (const char* file : MusicFiles) {
    SoundClip* clip = nullptr;
    EXPECT_EQ(engine.LoadClipFromFile(&clip, file), S_OK) << file;
    ASSERT_NE(clip, nullptr) << file;
    EXPECT_EQ(clip->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
    delete clip;
  }
}

// The music repeats without end: the last sample must lead smoothly into the first.
TEST(GeneratedMusic, LoopsJoinWithoutAClick) {
  for (const char* file : MusicFiles) {
    int rate = 0;
    const auto samples = MonoSamples(generated_media::ReadFile(generated_media::RunFolder() + "/" + (file + 2)), &rate);
    ASSERT_GT(samples.size(), 8u * 22050) << file;
    const int step = std::abs(samples.front() - samples.back());
    int largest = 0;
    for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(step, largest) << "the joint is no bigger a jump than the music makes itself: " << file;
  }
}

// The volley sound plays every 0.1 s and on every frame a button is held on
// the key-configuration screen; voices stay short enough not to pile up.
TEST(GeneratedSoundFiles, LengthsSuitWhereTheyPlay) {
  const std::string folder = generated_media::ResourceMediaFolder() + "/";
  EXPECT_LE(Seconds(generated_media::ReadFile(folder + "SHOT.wav")), 0.08f);
  for (const char* name : SoundResourceNames) {
    const float seconds = Seconds(generated_media::ReadFile(folder + name + ".wav"));
    EXPECT_GT(seconds, 0.04f) << name;
    EXPECT_LT(seconds, 1.6f) << name;
  }
}

TEST(GeneratedIcon, IconOneHundredAndOneLoads) {
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(101));
  ASSERT_NE(icon, nullptr);
  DestroyIcon(icon);
}

}  // namespace
