// Mixer recording and the tone measurement of the sound tests.
#include "tests/support/mix_capture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t kSettleFrames = 4096;  // one mix buffer in flight plus the voice ramps
constexpr int kStallLimitMs = 20000;

}  // namespace

MixCapture::MixCapture() { Mix_SetPostMix(Record, this); }

// Unhooks the callback before the lock and the samples it uses are destroyed.
MixCapture::~MixCapture() { Mix_SetPostMix(nullptr, nullptr); }

// Runs on the mixer's audio thread, hence the lock. The length is in bytes: 4096 bytes are 2048
// samples, or 1024 stereo frames.
void MixCapture::Record(void* self, std::uint8_t* stream, int length) {
  auto* capture = static_cast<MixCapture*>(self);
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  std::lock_guard<std::mutex> hold(capture->lock_);
  capture->samples_.insert(capture->samples_.end(), samples, samples + length / 2);
}

std::size_t MixCapture::Frames() {
  std::lock_guard<std::mutex> hold(lock_);
  return samples_.size() / 2;
}

bool MixCapture::WaitFor(std::size_t frames) {
  // Each check releases the lock before the delay so Record can append. The limit counts 2 ms
  // delays, about 20 seconds.
  for (int waited = 0; Frames() < frames; waited += 2) {
    if (waited > kStallLimitMs) return false;
    SDL_Delay(2);
  }
  return true;
}

std::vector<std::int16_t> MixCapture::Next(std::size_t count) {
  // With 500 frames recorded, Next(1000) waits for 5596. It then takes the newest 1000 frames,
  // which may end later than that; a stall gives an empty result.
  const std::size_t end = Frames() + kSettleFrames + count;
  if (!WaitFor(end)) return {};
  std::lock_guard<std::mutex> hold(lock_);
  const std::size_t last = samples_.size();
  return std::vector<std::int16_t>(samples_.begin() + (last - 2 * count), samples_.begin() + last);
}

std::vector<std::int16_t> MixCapture::All() {
  std::lock_guard<std::mutex> hold(lock_);
  return samples_;
}

double ToneLevel(const std::vector<std::int16_t>& stereo, double frequency) {
  const std::size_t frames = stereo.size() / 2;
  if (frames == 0) return 0.0;
  double real = 0.0;
  double imaginary = 0.0;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const double value = (stereo[2 * frame] + stereo[2 * frame + 1]) / (2.0 * 32768.0);
    const double phase = 2.0 * M_PI * frequency * frame / 44100.0;
    real += value * std::cos(phase);
    imaginary += value * std::sin(phase);
  }
  // A sine of amplitude A over whole periods sums to A * frames / 2, so this factor gives back A.
  return 2.0 * std::hypot(real, imaginary) / frames;
}

int LargestStep(const std::vector<std::int16_t>& stereo) {
  int largest = 0;
  // Stepping by two from index 2 compares left samples only.
  for (std::size_t at = 2; at < stereo.size(); at += 2) largest = std::max(largest, std::abs(stereo[at] - stereo[at - 2]));
  return largest;
}
