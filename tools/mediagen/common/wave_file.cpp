// The WAVE encoder.
#include "tools/mediagen/common/wave_file.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

Bytes EncodeWave(const std::vector<float>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  Bytes out;
  AppendText(out, "RIFF");
  Append32(out, 36 + dataBytes);
  AppendText(out, "WAVEfmt ");
  Append32(out, 16);
  Append16(out, 1);  // PCM
  Append16(out, 1);  // mono
  Append32(out, static_cast<std::uint32_t>(sampleRate));
  Append32(out, static_cast<std::uint32_t>(sampleRate) * 2);
  Append16(out, 2);
  Append16(out, 16);
  AppendText(out, "data");
  Append32(out, dataBytes);
  for (float sample : samples) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    Append16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
  }
  return out;
}

}  // namespace mediagen
