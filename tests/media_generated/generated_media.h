// Where the build put the generated media, for the tests that load them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace generated_media {

// The run folder (mesh/, texture/, bgm/), as the game sees it.
std::string RunFolder();
// The sounds and the icon before they are compiled into the program.
std::string ResourceMediaFolder();
// Makes the run folder the working folder, as the game's start script does.
void EnterRunFolder();
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// A 16-bit PCM WAVE file as the generator writes it (the format chunk, then
// the data); channels is 0 when the bytes are not such a file.
struct Wave {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved

  double Seconds() const { return channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0; }
};
Wave DecodeWave(const std::string& bytes);

}  // namespace generated_media
