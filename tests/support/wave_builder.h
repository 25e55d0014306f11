// Small RIFF WAVE images made by the tests themselves: tones and constant
// levels in any PCM layout the sound stand-in accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WaveLayout {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
};

// A sine of the given frequency (0 gives a constant level) and amplitude (0..1).
std::vector<std::uint8_t> MakeWave(WaveLayout layout, double frequency, double amplitude, double seconds);
// The bytes of a WAVE with a hand-written format chunk, for rejected layouts.
std::vector<std::uint8_t> MakeWaveWithFormat(int formatTag, int channels, int rate, int bits);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
