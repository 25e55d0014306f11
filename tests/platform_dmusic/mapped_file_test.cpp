// Music files are mapped rather than copied: what a file-loaded segment
// plays, and how much of its file the process holds in memory before, while
// and after it plays.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/platform_dmusic/sound_test_context.h"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kWindow = 4096;
constexpr std::size_t kHeaderBytes = 44;  // of the images MakeWave writes
constexpr DWORD kPrimary = DMUS_SEGF_NOINVALIDATE;

using DirectMusicMappedFileTest = SoundTestContext;

// Stereo 16-bit sound in the output's own layout whose samples never repeat,
// so that a run of them found in the output can only come from this image.
std::vector<std::uint8_t> NoiseWave(double seconds) {
  std::vector<std::uint8_t> wave = MakeWave({kRate, 2, 16}, 0, 0.0, seconds);
  std::uint32_t state = 12345;
  for (std::size_t at = kHeaderBytes; at + 1 < wave.size(); at += 2) {
    state = state * 1664525u + 1013904223u;
    const auto sample = static_cast<std::uint16_t>(static_cast<int>((state >> 16) & 0x3FFF) - 0x2000);
    wave[at] = static_cast<std::uint8_t>(sample);
    wave[at + 1] = static_cast<std::uint8_t>(sample >> 8);
  }
  return wave;
}

std::vector<std::int16_t> Samples(const std::vector<std::uint8_t>& wave, std::size_t fromFrame) {
  std::vector<std::int16_t> samples;
  for (std::size_t at = kHeaderBytes + 4 * fromFrame; at + 1 < wave.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(wave[at] | (wave[at + 1] << 8)));
  }
  return samples;
}

std::size_t Frames(const std::vector<std::uint8_t>& wave) { return (wave.size() - kHeaderBytes) / 4; }

// Kilobytes of the mappings of the file at path that this process holds in
// memory, by the kernel's own count; -1 when the file is not mapped at all.
long ResidentKilobytesOf(const std::string& path) {
  const std::string mapped = " " + std::filesystem::canonical(path).string();
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  long kilobytes = -1;
  while (std::getline(maps, line)) {
    const bool header = line.find(':') > line.find(' ');  // "start-end perms offset device inode path"
    if (header) {
      inside = line.size() >= mapped.size() && line.compare(line.size() - mapped.size(), mapped.size(), mapped) == 0;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      kilobytes = std::max(kilobytes, 0L) + std::stol(line.substr(4));
    }
  }
  return kilobytes;
}

TEST_F(DirectMusicMappedFileTest, PlaysTheImagesOwnSamples) {
  OpenOutput();
  const std::vector<std::uint8_t> wave = NoiseWave(0.25);
  // Past the fade-in, every sample is the image's own, unchanged.
  const std::vector<std::int16_t> expected = Samples(wave, 1024);
  for (WaveSource source : {WaveSource::Memory, WaveSource::File}) {
    IDirectMusicSegment8* segment = Load(wave, 0, source);
    ASSERT_NE(segment, nullptr);
    const std::size_t from = capture->Frames();
    ASSERT_EQ(Play(segment, kPrimary), S_OK);
    capture->Next(Frames(wave) + kWindow);
    const std::vector<std::int16_t> heard = capture->All();
    EXPECT_NE(std::search(heard.begin() + 2 * from, heard.end(), expected.begin(), expected.end()), heard.end())
        << (source == WaveSource::Memory ? "from memory" : "from a file");
  }
}

TEST_F(DirectMusicMappedFileTest, HoldsOnlyWhatPlaysAndHandsItBackWhenTheLastVoiceIsGone) {
  OpenOutput();
  const std::vector<std::uint8_t> wave = NoiseWave(6.0);
  const long fileKilobytes = static_cast<long>(wave.size() / 1024);
  const struct {
    const char* end;
    std::function<void(IDirectMusicSegment8* segment)> finish;
  } cases[] = {
      {"stopped", [this](IDirectMusicSegment8* segment) { Stop(segment); }},
      {"replaced by another primary",
       [this](IDirectMusicSegment8*) { Play(Load(MakeWave({}, 441, 0.4, 0.05)), kPrimary); }},
      {"ended by itself", [this](IDirectMusicSegment8*) { capture->Next(6 * kRate); }},
      {"unloaded", [this](IDirectMusicSegment8* segment) { segment->Unload(performance); }},
  };
  for (const auto& c : cases) {
    const std::string path = WriteWaveFile(wave);
    IDirectMusicSegment8* segment = LoadFrom(FileDescription(path), 0);
    ASSERT_NE(segment, nullptr);
    // Loading reads the header, not the sound.
    const long loaded = ResidentKilobytesOf(path);
    EXPECT_GE(loaded, 0) << c.end << ": the file is not mapped";
    EXPECT_LT(loaded, fileKilobytes / 4) << c.end;

    ASSERT_EQ(Play(segment, kPrimary), S_OK);
    ASSERT_TRUE(capture->WaitFor(capture->Frames() + kRate));
    EXPECT_GE(ResidentKilobytesOf(path), 4 * kRate / 1024) << c.end << ": a second of sound was played from it";

    c.finish(segment);
    capture->Next(kWindow);  // past the fade-out
    // Asking is a call into the performance, which finds the voice gone.
    EXPECT_FALSE(Playing(segment)) << c.end;
    EXPECT_EQ(ResidentKilobytesOf(path), 0) << c.end;
  }
}

}  // namespace
