// A performance and a loader made through COM, with the output recorded, for
// the sound stand-in's tests.
#pragma once

#include <dmusici.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/mix_capture.h"
#include "tests/support/wave_builder.h"

class SoundTestContext : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the output as the game does and starts recording it.
  void OpenOutput();
  // A segment from a WAVE image in memory, downloaded to the performance.
  IDirectMusicSegment8* Load(const std::vector<std::uint8_t>& wave, DWORD repeats = 0);
  // A looping tone of 0.1 s at 44100 Hz.
  IDirectMusicSegment8* LoopingTone(double frequency, double amplitude = 0.4);
  HRESULT Play(IDirectMusicSegment8* segment, DWORD flags, IUnknown* path = nullptr);
  HRESULT Stop(IDirectMusicSegment8* segment);
  bool Playing(IDirectMusicSegment8* segment);

  IDirectMusicLoader8* loader = nullptr;
  IDirectMusicPerformance8* performance = nullptr;
  std::unique_ptr<MixCapture> capture;

 private:
  std::vector<IDirectMusicSegment8*> segments_;
};

// Builds a memory description of a WAVE image for IDirectMusicLoader8::GetObject.
DMUS_OBJECTDESC MemoryDescription(const std::vector<std::uint8_t>& wave);
