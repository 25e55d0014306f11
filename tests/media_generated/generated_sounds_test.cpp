// The generated sounds as the program carries them: every one of the 28
// WAVE resources becomes a clip through the audio engine, the three music
// files load from the run folder and join end to start, and icon 101 loads.
#include <embedded_resources.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "world/media_tables.h"
#include "generated_media.h"
#include "media/audio_engine.h"
#include "media/sound_clip.h"

namespace {

using generated_media::DecodeWave;
using generated_media::Wave;

std::string SoundPath(const char* name) { return generated_media::ResourceMediaFolder() + "/" + name + ".wav"; }
std::string MusicPath(const char* file) { return generated_media::RunFolder() + "/" + (file + 2); }  // past "./"

// Every generated sound and music file, by its path.
std::vector<std::string> AllSoundFiles() {
  std::vector<std::string> paths;
  for (const char* name : SoundResourceNames) paths.push_back(SoundPath(name));
  for (const char* file : MusicFiles) paths.push_back(MusicPath(file));
  return paths;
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

// The mixer plays 44,100 Hz 16-bit stereo: files in that format load without conversion.
TEST(GeneratedSoundFiles, AreInTheMixersFormat) {
  for (const std::string& path : AllSoundFiles()) {
    const Wave wave = DecodeWave(generated_media::ReadFile(path));
    EXPECT_EQ(wave.channels, 2) << path;
    EXPECT_EQ(wave.rate, 44100) << path;
  }
}

// Any offset from silence would shift the whole mix, and the mix needs room
// above each sound: every channel averages zero and peaks at -1 dBFS or below.
TEST(GeneratedSoundFiles, CarryNoOffsetAndLeaveHeadroom) {
  constexpr double kMostMean = 0.005 * 32768;
  constexpr double kMostPeak = 0.891 * 32768;  // -1 dBFS
  for (const std::string& path : AllSoundFiles()) {
    const Wave wave = DecodeWave(generated_media::ReadFile(path));
    ASSERT_GT(wave.channels, 0) << path;
    for (int side = 0; side < wave.channels; ++side) {
      double sum = 0;
      int peak = 0;
      std::size_t count = 0;
      for (std::size_t i = side; i < wave.samples.size(); i += wave.channels, ++count) {
        sum += wave.samples[i];
        peak = std::max(peak, std::abs(static_cast<int>(wave.samples[i])));
      }
      EXPECT_LT(std::fabs(sum / static_cast<double>(count)), kMostMean) << path << " channel " << side;
      EXPECT_LE(peak, kMostPeak) << path << " channel " << side;
      EXPECT_GT(peak, 32768 / 16) << path << " channel " << side << " is heard at all";
    }
  }
}

// A run lasts minutes: each loop plays for 40 s or more before it comes round,
// and its instruments stand apart in the stereo field.
TEST(GeneratedMusic, LoopsAreLongAndPlacedInStereo) {
  for (const char* file : MusicFiles) {
    const Wave wave = DecodeWave(generated_media::ReadFile(MusicPath(file)));
    ASSERT_EQ(wave.channels, 2) << file;
    EXPECT_GE(wave.Seconds(), 40.0) << file;
    double difference = 0, level = 0;
    for (std::size_t i = 0; i + 1 < wave.samples.size(); i += 2) {
      difference += std::fabs(wave.samples[i] - wave.samples[i + 1]);
      level += std::fabs(wave.samples[i]) + std::fabs(wave.samples[i + 1]);
    }
    EXPECT_GT(difference, 0.1 * level) << "the sides are not one sound twice: " << file;
  }
}

// The music repeats without end: the last frame must lead smoothly into the first.
TEST(GeneratedMusic, LoopsJoinWithoutAClick) {
  for (const char* file : MusicFiles) {
    const Wave wave = DecodeWave(generated_media::ReadFile(MusicPath(file)));
    ASSERT_EQ(wave.channels, 2) << file;
    ASSERT_GT(wave.Seconds(), 8.0) << file;
    const std::vector<std::int16_t>& s = wave.samples;
    for (size_t side = 0; side < 2; ++side) {
      const int joint = std::abs(s[side] - s[s.size() - 2 + side]);
      int largest = 0;
      for (size_t i = side + 2; i < s.size(); i += 2) largest = std::max(largest, std::abs(s[i] - s[i - 2]));
      EXPECT_LE(joint, largest) << "the joint is no bigger a jump than the music makes itself: " << file;
    }
  }
}

// The volley sound plays every 0.1 s and on every frame a button is held on
// the key-configuration screen; voices stay short enough not to pile up.
TEST(GeneratedSoundFiles, LengthsSuitWhereTheyPlay) {
  EXPECT_LE(DecodeWave(generated_media::ReadFile(SoundPath("SHOT"))).Seconds(), 0.08);
  for (const char* name : SoundResourceNames) {
    const double seconds = DecodeWave(generated_media::ReadFile(SoundPath(name))).Seconds();
    EXPECT_GT(seconds, 0.04) << name;
    EXPECT_LT(seconds, 1.6) << name;
  }
}

TEST(GeneratedIcon, IconOneHundredAndOneLoads) {
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(101));
  ASSERT_NE(icon, nullptr);
  DestroyIcon(icon);
}

}  // namespace
