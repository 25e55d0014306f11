// The performance's segment rules, heard through the recorded output: primary
// segments replace each other, secondaries layer, repeats and stops.
#include <algorithm>
#include <cstdlib>

#include "tests/platform_dmusic/sound_test_context.h"

namespace {

// These tests play segments made from generated waves and judge the mix by the samples the output
// recorded. They open the output first, because loading through the fixture downloads each segment
// and that needs an initialised performance. Tones layered in one test have different frequencies,
// so ToneLevel can tell them apart in a single captured window. Tests of exact levels use waves of
// frequency 0, which hold one constant value that can be compared or summed directly.
constexpr std::size_t kWindow = 4096;
// The gap between the two limits is deliberate: a level such as 0.08 counts as neither heard nor
// silent and fails both checks.
constexpr double kHeard = 0.15;
constexpr double kSilent = 0.03;
constexpr DWORD kPrimary = DMUS_SEGF_NOINVALIDATE;
constexpr DWORD kSecondary = DMUS_SEGF_SECONDARY | DMUS_SEGF_NOINVALIDATE;

using DirectMusicPerformanceTest = SoundTestContext;

TEST_F(DirectMusicPerformanceTest, NewPrimaryReplacesThePlayingPrimary) {
  OpenOutput();
  IDirectMusicSegment8* first = LoopingTone(440);
  IDirectMusicSegment8* second = LoopingTone(1000);
  ASSERT_EQ(Play(first, kPrimary), S_OK);
  EXPECT_GT(ToneLevel(capture->Next(kWindow), 440), kHeard);

  ASSERT_EQ(Play(second, kPrimary), S_OK);
  // Asked before more output is captured, so the replacement must already be in force when Play
  // returns.
  EXPECT_FALSE(Playing(first));
  EXPECT_TRUE(Playing(second));
  const auto heard = capture->Next(kWindow);
  EXPECT_LT(ToneLevel(heard, 440), kSilent);
  EXPECT_GT(ToneLevel(heard, 1000), kHeard);
}

TEST_F(DirectMusicPerformanceTest, SecondariesLayerAndSurviveAPrimaryChange) {
  OpenOutput();
  IDirectMusicSegment8* music = LoopingTone(440);
  IDirectMusicSegment8* layer = LoopingTone(1000);
  IDirectMusicSegment8* voice = LoopingTone(2000);
  // The secondary starts first, so it has to survive two primary starts: that of music, and that
  // of voice, which replaces music.
  ASSERT_EQ(Play(layer, kSecondary), S_OK);
  ASSERT_EQ(Play(music, kPrimary), S_OK);
  auto heard = capture->Next(kWindow);
  EXPECT_GT(ToneLevel(heard, 440), kHeard);
  EXPECT_GT(ToneLevel(heard, 1000), kHeard);

  ASSERT_EQ(Play(voice, kPrimary), S_OK);
  heard = capture->Next(kWindow);
  EXPECT_LT(ToneLevel(heard, 440), kSilent);
  EXPECT_GT(ToneLevel(heard, 1000), kHeard);
  EXPECT_GT(ToneLevel(heard, 2000), kHeard);
}

TEST_F(DirectMusicPerformanceTest, EndlessRepeatPlaysUntilStoppedAndStopIsImmediate) {
  OpenOutput();
  IDirectMusicSegment8* loop = Load(MakeWave({22050, 1, 16}, 441, 0.4, 0.05), DMUS_SEG_REPEAT_INFINITE);
  ASSERT_EQ(Play(loop, kSecondary), S_OK);
  // WaitFor takes a total frame count, hence the frames recorded so far are added. The 0.05 s clip
  // lasts 2205 frames at the output's 44100 Hz, so this waits for 88200 frames, or two seconds.
  ASSERT_TRUE(capture->WaitFor(capture->Frames() + 40 * 2205));  // forty times the clip's length
  EXPECT_TRUE(Playing(loop));
  EXPECT_GT(ToneLevel(capture->Next(kWindow), 441), kHeard);

  ASSERT_EQ(Stop(loop), S_OK);
  EXPECT_FALSE(Playing(loop));
  EXPECT_LT(ToneLevel(capture->Next(kWindow), 441), kSilent);
}

TEST_F(DirectMusicPerformanceTest, SegmentWithoutRepeatsEndsByItself) {
  OpenOutput();
  IDirectMusicSegment8* once = Load(MakeWave({22050, 1, 16}, 441, 0.4, 0.05));
  ASSERT_EQ(Play(once, kSecondary), S_OK);
  // The clip fills 2205 output frames and the window is 4096 frames long, so playback is over
  // before the window ends.
  capture->Next(kWindow);
  EXPECT_FALSE(Playing(once));
  EXPECT_LT(ToneLevel(capture->Next(kWindow), 441), kSilent);
}

TEST_F(DirectMusicPerformanceTest, StopWithoutSegmentStopsEverything) {
  OpenOutput();
  IDirectMusicSegment8* music = LoopingTone(440);
  IDirectMusicSegment8* layer = LoopingTone(1000);
  ASSERT_EQ(Play(music, kPrimary), S_OK);
  ASSERT_EQ(Play(layer, kSecondary), S_OK);
  // A null segment means all of them, primary and secondary alike.
  ASSERT_EQ(performance->Stop(nullptr, nullptr, 0, 0), S_OK);
  EXPECT_FALSE(Playing(music));
  EXPECT_FALSE(Playing(layer));
  const auto heard = capture->Next(kWindow);
  // Stricter than kSilent: the highest sample has to be exactly zero, so no positive remainder of
  // either tone is accepted.
  EXPECT_EQ(*std::max_element(heard.begin(), heard.end()), 0);
}

TEST_F(DirectMusicPerformanceTest, OneSegmentSoundsSeveralTimesAtOnce) {
  OpenOutput();
  // Frequency 0 makes a constant level: 0.25 of full scale is 8192, so two voices of the same
  // segment add up to 16384.
  IDirectMusicSegment8* level = Load(MakeWave({44100, 1, 16}, 0, 0.25, 0.1), DMUS_SEG_REPEAT_INFINITE);
  ASSERT_EQ(Play(level, kSecondary), S_OK);
  ASSERT_EQ(Play(level, kSecondary), S_OK);
  const auto heard = capture->Next(kWindow);
  // The samples are interleaved left and right, so the middle of the window is about 2048 frames
  // in, well away from its edges.
  EXPECT_NEAR(heard[heard.size() / 2], 2 * 8192, 64);
}

TEST_F(DirectMusicPerformanceTest, LayeredLevelsClipInsteadOfWrappingAround) {
  OpenOutput();
  // One layer is about 19661, so four sum to about 78643. Wrapped to 16 bits that would be about
  // 13107; clipped it is 32767.
  IDirectMusicSegment8* loud = Load(MakeWave({44100, 1, 16}, 0, 0.6, 0.1), DMUS_SEG_REPEAT_INFINITE);
  for (int layer = 0; layer < 4; ++layer) ASSERT_EQ(Play(loud, kSecondary), S_OK);
  const auto heard = capture->Next(kWindow);
  // Testing the lowest sample requires the whole window to sit at the upper limit.
  EXPECT_EQ(*std::min_element(heard.begin(), heard.end()), 32767);
}

TEST_F(DirectMusicPerformanceTest, VoicesFadeInAndOutWithoutClicks) {
  OpenOutput();
  IDirectMusicSegment8* level = Load(MakeWave({44100, 1, 16}, 0, 0.5, 0.1), DMUS_SEG_REPEAT_INFINITE);
  ASSERT_EQ(Play(level, kPrimary), S_OK);
  capture->Next(kWindow);
  ASSERT_EQ(Stop(level), S_OK);
  // Lets the fade-out be recorded before the whole recording is read.
  capture->Next(kWindow);
  const auto all = capture->All();
  EXPECT_EQ(*std::max_element(all.begin(), all.end()), 16384);  // it did reach full level
  // Starting or stopping at once would be a step of 16384; steps under 1024 force each fade to
  // spread over more than 16 samples.
  EXPECT_LT(LargestStep(all), 1024);
}

// Such a wave plays from the segment's own bytes: each side keeps its level
// and no byte of the header is heard as a sample.
TEST_F(DirectMusicPerformanceTest, AWaveInTheOutputFormatSoundsItsSamplesAsTheyAre) {
  OpenOutput();
  std::vector<std::uint8_t> wave = MakeWave({44100, 2, 16}, 0, 0.5, 0.1);
  constexpr std::size_t kHeaderBytes = 44;
  // A frame is four bytes, left sample then right, so the first right sample is at byte 46. The
  // sides get opposite signs and different sizes, so swapped or blended channels would show.
  for (std::size_t right = kHeaderBytes + 2; right + 1 < wave.size(); right += 4) {
    wave[right] = 0x00;  // -8192, little-endian
    wave[right + 1] = 0xE0;
  }
  IDirectMusicSegment8* level = Load(wave, DMUS_SEG_REPEAT_INFINITE);
  ASSERT_EQ(Play(level, kPrimary), S_OK);
  const auto heard = capture->Next(kWindow);
  for (std::size_t frame = 0; frame < heard.size(); frame += 2) {
    ASSERT_EQ(heard[frame], 16384) << "frame " << frame / 2;
    ASSERT_EQ(heard[frame + 1], -8192) << "frame " << frame / 2;
  }
}

TEST_F(DirectMusicPerformanceTest, AudioPathCarriesVoicesWhileActive) {
  OpenOutput();
  IDirectMusicSegment8* tone = LoopingTone(440);
  IDirectMusicAudioPath8* path = nullptr;
  ASSERT_EQ(performance->CreateAudioPath(performance, TRUE, &path), S_OK);
  // The fixture has already downloaded the tone to the performance; this downloads it to the path
  // as well.
  EXPECT_EQ(tone->Download(path), S_OK);
  ASSERT_EQ(Play(tone, kSecondary, path), S_OK);
  EXPECT_GT(ToneLevel(capture->Next(kWindow), 440), kHeard);

  // Deactivating ends the voice on the path and also makes the path refuse new ones. The capture
  // below checks that the refused Play added no sound.
  ASSERT_EQ(path->Activate(FALSE), S_OK);
  EXPECT_FALSE(Playing(tone));
  EXPECT_EQ(Play(tone, kSecondary, path), DMUS_E_AUDIOPATH_INACTIVE);
  EXPECT_LT(ToneLevel(capture->Next(kWindow), 440), kSilent);
  EXPECT_EQ(tone->Unload(path), S_OK);
  path->Release();
}

TEST_F(DirectMusicPerformanceTest, PlayingNeedsAnOpenOutputAndADownload) {
  const auto wave = MakeWave({22050, 1, 16}, 441, 0.4, 0.05);
  DMUS_OBJECTDESC desc = MemoryDescription(wave);
  IDirectMusicSegment8* segment = nullptr;
  // Goes to the loader directly, since Load would also download the segment, and a download is
  // refused until the output is open. The segment is therefore not in the fixture's list and is
  // released here.
  ASSERT_EQ(loader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment)), S_OK);
  EXPECT_EQ(Play(segment, kPrimary), DMUS_E_NOT_INIT);
  EXPECT_EQ(segment->Download(performance), DMUS_E_NOT_INIT);
  OpenOutput();
  EXPECT_EQ(Play(segment, kPrimary), DMUS_E_NOT_DOWNLOADED);
  EXPECT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 128, DMUS_AUDIOF_ALL, nullptr),
            DMUS_E_ALREADY_INITED);
  segment->Release();
}

TEST_F(DirectMusicPerformanceTest, InitAudioFailsWithoutASoundDevice) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the setenv below may invalidate the storage that getenv points
  // to.
  const std::string saved = driver != nullptr ? driver : "";
  // Has to be set before InitAudio, as SDL reads the variable when it starts its audio.
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  EXPECT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 128, DMUS_AUDIOF_ALL, nullptr),
            DMUS_E_NO_AUDIO_DEVICE);
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST_F(DirectMusicPerformanceTest, ReleasingAPlayingSegmentSilencesIt) {
  OpenOutput();
  const auto wave = MakeWave({44100, 1, 16}, 440, 0.4, 0.1);
  DMUS_OBJECTDESC desc = MemoryDescription(wave);
  // Obtained without Load so that the fixture holds no reference, and the Release below gives up
  // the only one this test has.
  IDirectMusicSegment8* segment = nullptr;
  ASSERT_EQ(loader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment)), S_OK);
  ASSERT_EQ(segment->Download(performance), S_OK);
  ASSERT_EQ(segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE), S_OK);
  ASSERT_EQ(Play(segment, kSecondary), S_OK);
  // Makes sure the segment is sounding before it is released.
  capture->Next(kWindow);
  segment->Release();
  EXPECT_LT(ToneLevel(capture->Next(kWindow), 440), kSilent);
}

}  // namespace
