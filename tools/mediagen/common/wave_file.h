// RIFF WAVE files: 16-bit PCM stereo at the rate the game's mixer plays,
// so that nothing is converted when the game loads them.
#pragma once

#include <vector>

#include "tools/mediagen/common/output_file.h"

namespace mediagen {

constexpr int SampleRate = 44100;

// The two channels of a sound, equally long, in -1..1.
struct StereoSamples {
  std::vector<float> left, right;
};

// Samples beyond -1..1 are clipped. A mono sound goes to both channels alike.
Bytes EncodeWave(const StereoSamples& sound);
Bytes EncodeWave(const std::vector<float>& mono);

}  // namespace mediagen
