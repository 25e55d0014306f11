// Records what the sound output plays, straight from the mixer, so tests can
// listen without a sound device. Waits are for the mixer to have produced
// enough sound, never for a length of time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class MixCapture {
 public:
  // Starts recording the mixer that is open now; stops when destroyed.
  MixCapture();
  ~MixCapture();

  // Frames (stereo sample pairs) recorded so far.
  std::size_t Frames();
  // Waits until at least frames have been recorded; false if the mixer stalls.
  bool WaitFor(std::size_t frames);
  // Waits for count more frames past the moment of the call plus a settling
  // margin, and returns the last count frames as interleaved stereo.
  std::vector<std::int16_t> Next(std::size_t count);
  // Everything recorded so far.
  std::vector<std::int16_t> All();

 private:
  static void Record(void* self, std::uint8_t* stream, int length);

  std::mutex lock_;
  std::vector<std::int16_t> samples_;
};

// Amplitude (0..1 of full scale) of a frequency in interleaved stereo at 44100 Hz.
double ToneLevel(const std::vector<std::int16_t>& stereo, double frequency);
// Largest step between neighbouring samples of one side.
int LargestStep(const std::vector<std::int16_t>& stereo);
