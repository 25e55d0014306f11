// Builds the tests' WAVE images.
#include "tests/support/wave_builder.h"

#include <cmath>
#include <cstdio>

namespace {

// Composes WAVE images in memory, byte by byte in little-endian order. MakeWave computes PCM
// samples and MakeWaveWithFormat supplies filler data under the format fields it is given; both
// pass through Assemble, which needs the finished samples because their size is written ahead of
// them. WriteFile puts such an image on disk.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int at = 0; at < 4; ++at) out.push_back(static_cast<std::uint8_t>(tag[at]));
}

std::vector<std::uint8_t> Assemble(int formatTag, int channels, int rate, int bits,
                                   const std::vector<std::uint8_t>& samples) {
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format chunk
  // and 8 for the data chunk's header make 36.
  Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, formatTag);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * bits / 8);
  Put16(out, channels * bits / 8);
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  for (std::uint8_t sample : samples) out.push_back(sample);
  return out;
}

}  // namespace

std::vector<std::uint8_t> MakeWave(WaveLayout layout, double frequency, double amplitude, double seconds) {
  const int frames = static_cast<int>(layout.rate * seconds);
  std::vector<std::uint8_t> samples;
  for (int frame = 0; frame < frames; ++frame) {
    const double phase = 2.0 * M_PI * frequency * frame / layout.rate;
    // A sine of frequency 0 would be silent throughout, so that case holds the amplitude itself as
    // a steady level.
    const double value = amplitude * (frequency == 0.0 ? 1.0 : std::sin(phase));
    for (int channel = 0; channel < layout.channels; ++channel) {
      if (layout.bits == 8) {
        // Eight-bit samples are unsigned around 128: 1.0 becomes 255 and -1.0 becomes 1.
        samples.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * value)));
      } else {
        // Sixteen-bit samples are signed: -1.0 becomes -32767, stored as the bytes 01 80.
        Put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * value))));
      }
    }
  }
  return Assemble(1, layout.channels, layout.rate, layout.bits, samples);
}

std::vector<std::uint8_t> MakeWaveWithFormat(int formatTag, int channels, int rate, int bits) {
  return Assemble(formatTag, channels, rate, bits, std::vector<std::uint8_t>(4096, 0x40));
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}
