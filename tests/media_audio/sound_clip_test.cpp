// What a sound clip hands the performance: flags, paths, targets, and the
// result codes when it cannot play.
#include "media/sound_clip.h"

#include <gtest/gtest.h>

#include "tests/media_audio/fake_direct_music.h"

namespace {

// Each test puts a SoundClip on top of the three fakes, calls it, and then reads what the fakes
// recorded. The fixture releases the performance and the loader after the test body, so both
// outlive the clip. The segment is left to each test, because the tests differ in who holds its
// last reference. Tests that check unloading delete the clip first and keep their own segment
// reference until the fields have been read.
class SoundClipTest : public ::testing::Test {
 protected:
  void TearDown() override {
    performance->Release();
    loader->Release();
  }

  // The clip takes over one reference to the segment.
  SoundClip* MakeClip() {
    // The reference from new stays with the test, which is why the segment can still be read after
    // the clip is deleted.
    segment->AddRef();
    return new SoundClip(performance, loader, segment);
  }

  FakePerformance* performance = new FakePerformance();
  FakeLoader* loader = new FakeLoader();
  FakeSegment* segment = new FakeSegment();
};

TEST_F(SoundClipTest, PlayAddsNoInvalidateToTheCallersFlags) {
  SoundClip* clip = MakeClip();
  // The download has to succeed first: a clip whose waves failed to download answers Play with
  // E_FAIL and never reaches the performance.
  ASSERT_EQ(clip->DownloadWaves(nullptr), S_OK);
  EXPECT_EQ(clip->Play(0, nullptr), S_OK);
  EXPECT_EQ(clip->Play(DMUS_SEGF_SECONDARY, nullptr), S_OK);
  ASSERT_EQ(performance->plays.size(), 2u);
  // With no caller flags only the no-invalidate bit 0x8000 arrives. DMUS_SEGF_SECONDARY is 0x80,
  // so the second call arrives as 0x8000 | 0x80 = 0x8080.
  EXPECT_EQ(performance->plays[0].flags, 0x8000u);
  EXPECT_EQ(performance->plays[1].flags, 0x8080u);
  for (const auto& play : performance->plays) {
    EXPECT_EQ(play.source, static_cast<IUnknown*>(segment));
    EXPECT_EQ(play.startTime, 0);
    EXPECT_EQ(play.path, nullptr);
  }
  delete clip;
  segment->Release();
}

TEST_F(SoundClipTest, UndownloadedClipDoesNotPlay) {
  // This must be set before DownloadWaves runs. The download's own error comes back unchanged,
  // while the later Play reports the general E_FAIL.
  segment->downloadResult = E_OUTOFMEMORY;
  SoundClip* clip = MakeClip();
  EXPECT_EQ(clip->DownloadWaves(nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(clip->Play(0, nullptr), E_FAIL);
  EXPECT_TRUE(performance->plays.empty());
  delete clip;
  EXPECT_EQ(segment->unloadTarget, nullptr);  // nothing was downloaded, so nothing is unloaded
  segment->Release();
}

TEST_F(SoundClipTest, StopRepeatAndDownloadReachTheirTargets) {
  SoundClip* clip = MakeClip();
  ASSERT_EQ(clip->DownloadWaves(nullptr), S_OK);
  // With a null argument and a segment that has no path configuration, the waves go to the
  // performance itself.
  EXPECT_EQ(segment->downloadTarget, static_cast<IUnknown*>(performance));
  // The cast turns -1 into 0xFFFFFFFF, the value of DMUS_SEG_REPEAT_INFINITE, so the count must
  // reach the segment unaltered.
  EXPECT_EQ(clip->SetRepeatCount(static_cast<DWORD>(-1)), S_OK);
  EXPECT_EQ(segment->repeats, DMUS_SEG_REPEAT_INFINITE);
  EXPECT_EQ(clip->Stop(0), S_OK);
  ASSERT_EQ(performance->stops.size(), 1u);
  EXPECT_EQ(performance->stops[0].segment, static_cast<IDirectMusicSegment*>(segment));
  EXPECT_EQ(performance->stops[0].time, 0);
  EXPECT_EQ(performance->stops[0].flags, 0u);

  delete clip;
  EXPECT_EQ(segment->unloadTarget, static_cast<IUnknown*>(performance));
  ASSERT_EQ(loader->forgotten.size(), 1u);
  EXPECT_EQ(loader->forgotten[0], static_cast<IUnknown*>(segment));
  // Release returns the remaining count: one from new, one added in MakeClip, one dropped by the
  // clip and one dropped here leave 0.
  EXPECT_EQ(segment->Release(), 0u);  // the clip released its reference
}

TEST_F(SoundClipTest, SegmentWithItsOwnPathConfigurationPlaysOnThatPath) {
  // The configuration must be in place before the clip is made, because the path is expected to
  // exist as soon as the constructor returns.
  segment->config = new FakeAudioPath();  // any object stands for a configuration
  SoundClip* clip = MakeClip();
  ASSERT_NE(performance->madePath, nullptr);
  EXPECT_TRUE(performance->activatedPath);
  ASSERT_EQ(clip->DownloadWaves(nullptr), S_OK);
  EXPECT_EQ(segment->downloadTarget, static_cast<IUnknown*>(performance->madePath));
  ASSERT_EQ(clip->Play(0, nullptr), S_OK);
  EXPECT_EQ(performance->plays[0].path, static_cast<IUnknown*>(performance->madePath));
  delete clip;
  EXPECT_EQ(segment->unloadTarget, static_cast<IUnknown*>(performance->madePath));
  // The fake segment does not release its config, so the test does, and it does so first because
  // the pointer is read through the segment.
  segment->config->Release();
  segment->Release();
}

TEST_F(SoundClipTest, ClipWithoutSegmentOrPerformanceAnswersNotInitialized) {
  SoundClip empty(nullptr, nullptr, nullptr);
  EXPECT_EQ(empty.Play(0, nullptr), CO_E_NOTINITIALIZED);
  EXPECT_EQ(empty.Stop(0), CO_E_NOTINITIALIZED);
  EXPECT_EQ(empty.SetRepeatCount(0), CO_E_NOTINITIALIZED);
  EXPECT_EQ(empty.DownloadWaves(nullptr), CO_E_NOTINITIALIZED);
  // The clip takes over a reference, so one is added for it and the test's own is dropped below.
  // The clip is a local and goes at the end of the body, while the loader is still alive.
  segment->AddRef();
  SoundClip silent(nullptr, loader, segment);
  EXPECT_EQ(silent.Play(0, nullptr), CO_E_NOTINITIALIZED);
  EXPECT_EQ(silent.Stop(0), CO_E_NOTINITIALIZED);
  segment->Release();  // the clip keeps the last reference
}

TEST_F(SoundClipTest, EmptySlotsArePassedOver) {
  // S_FALSE is a success code, so an empty slot does not look like an error, yet it can still be
  // told apart from a clip that really played.
  EXPECT_EQ(PlayClip(nullptr, DMUS_SEGF_SECONDARY), S_FALSE);
  EXPECT_EQ(StopClip(nullptr, 0), S_FALSE);
  SoundClip* clip = MakeClip();
  ASSERT_EQ(clip->DownloadWaves(nullptr), S_OK);
  EXPECT_EQ(PlayClip(clip, DMUS_SEGF_SECONDARY), S_OK);
  EXPECT_EQ(StopClip(clip, 0), S_OK);
  // One entry each shows that the calls with a null clip reached nothing.
  EXPECT_EQ(performance->plays.size(), 1u);
  EXPECT_EQ(performance->stops.size(), 1u);
  delete clip;
  segment->Release();
}

}  // namespace
