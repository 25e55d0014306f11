// RIFF WAVE files: 16-bit PCM, mono, from samples in -1..1.
#pragma once

#include <vector>

#include "tools/mediagen/common/output_file.h"

namespace mediagen {

constexpr int SampleRate = 22050;

// Samples beyond -1..1 are clipped.
Bytes EncodeWave(const std::vector<float>& samples, int sampleRate = SampleRate);

}  // namespace mediagen
