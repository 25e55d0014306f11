// The WAVE encoder.
#include "tools/mediagen/common/wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mediagen {
namespace {

// Both EncodeWave overloads end in Encode, which writes the header and then interleaves left and
// right samples; mono passes the same vector twice.
constexpr std::uint32_t Channels = 2;
constexpr std::uint32_t BytesPerFrame = Channels * 2;

void AppendSample(Bytes& out, float sample) {
  // The scale is symmetric: -1 becomes -32767, and -32768 is never produced.
  const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
  Append16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
}

Bytes Encode(const std::vector<float>& left, const std::vector<float>& right) {
  // The shorter channel sets the length, so neither vector is read past its end.
  const size_t frames = std::min(left.size(), right.size());
  const auto dataBytes = static_cast<std::uint32_t>(frames * BytesPerFrame);
  Bytes out;
  AppendText(out, "RIFF");
  // The 36 bytes are WAVE (4), the format chunk (24) and the data chunk's header (8). One second
  // has 44100 * 4 = 176400 data bytes, so this field holds 176436.
  Append32(out, 36 + dataBytes);
  AppendText(out, "WAVEfmt ");
  Append32(out, 16);
  Append16(out, 1);  // PCM
  Append16(out, Channels);
  Append32(out, static_cast<std::uint32_t>(SampleRate));
  Append32(out, static_cast<std::uint32_t>(SampleRate) * BytesPerFrame);
  Append16(out, BytesPerFrame);
  Append16(out, 16);
  AppendText(out, "data");
  Append32(out, dataBytes);
  out.reserve(out.size() + dataBytes);
  for (size_t i = 0; i < frames; ++i) {
    AppendSample(out, left[i]);
    AppendSample(out, right[i]);
  }
  return out;
}

}  // namespace

Bytes EncodeWave(const StereoSamples& sound) { return Encode(sound.left, sound.right); }
Bytes EncodeWave(const std::vector<float>& mono) { return Encode(mono, mono); }

}  // namespace mediagen
