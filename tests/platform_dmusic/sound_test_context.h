// A performance and a loader made through COM, with the output recorded, for
// the sound stand-in's tests.
#pragma once

#include <dmusici.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/mix_capture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wave_builder.h"

// Where a test's WAVE image is loaded from: the memory it is in, or a file it
// is written to first.
enum class WaveSource { Memory, File };

class SoundTestContext : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the output as the game does and starts recording it.
  void OpenOutput();
  // A segment from a WAVE image, downloaded to the performance.
  IDirectMusicSegment8* Load(const std::vector<std::uint8_t>& wave, DWORD repeats = 0,
                             WaveSource source = WaveSource::Memory);
  // The segment the loader makes of desc, downloaded to the performance.
  IDirectMusicSegment8* LoadFrom(DMUS_OBJECTDESC desc, DWORD repeats);
  // Writes wave to a new file of the test's own and gives its full path.
  std::string WriteWaveFile(const std::vector<std::uint8_t>& wave);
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
  karnoby_test::ScratchFolder files_{"dmusic-files"};
  int filesWritten_ = 0;
};

// Builds a memory description of a WAVE image for IDirectMusicLoader8::GetObject.
DMUS_OBJECTDESC MemoryDescription(const std::vector<std::uint8_t>& wave);
// Likewise for a WAVE file named by its full path.
DMUS_OBJECTDESC FileDescription(const std::string& path);
