// Paths of the generated media.
#include "generated_media.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace generated_media {

// The folders are fixed at compile time by macros, and the remaining functions read a file whole
// and decode its bytes. Callers chain ReadFile into DecodeWave: an unreadable file gives an empty
// string, which decodes to a Wave with 0 channels.
std::string RunFolder() { return KARNOBY_RUN_DIR; }
std::string ResourceMediaFolder() { return KARNOBY_RESOURCE_MEDIA_DIR; }
void EnterRunFolder() { std::filesystem::current_path(RunFolder()); }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

Wave DecodeWave(const std::string& bytes) {
  Wave wave;
  // The size is tested first, so every fixed offset read below lies within the 44-byte header.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      bytes.compare(36, 4, "data") != 0) {
    return wave;
  }
  std::uint16_t format, channels, bits;
  std::memcpy(&format, bytes.data() + 20, 2);
  std::memcpy(&channels, bytes.data() + 22, 2);
  std::memcpy(&bits, bytes.data() + 34, 2);
  if (format != 1 || bits != 16 || channels == 0) return wave;
  std::memcpy(&wave.rate, bytes.data() + 24, 4);
  wave.channels = channels;
  // The count comes from the file's length, not from the header: 52 bytes give (52 - 44) / 2 = 4
  // samples, or two stereo frames.
  wave.samples.resize((bytes.size() - 44) / 2);
  std::memcpy(wave.samples.data(), bytes.data() + 44, wave.samples.size() * 2);
  return wave;
}

}  // namespace generated_media
