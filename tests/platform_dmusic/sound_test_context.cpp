// The sound tests' shared set-up.
#include "tests/platform_dmusic/sound_test_context.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

// The fixture creates a loader and a performance through COM, turns WAVE images into downloaded
// segments and passes playback calls to the performance. A test calls OpenOutput before loading,
// since a download fails while the performance is uninitialised. Load describes the image in
// memory or writes it to a file first, and LoadFrom has the loader make the segment and records it
// for TearDown to release.
void SoundTestContext::SetUp() {
  ASSERT_GE(CoInitialize(nullptr), 0);
  ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                             reinterpret_cast<void**>(&loader)),
            S_OK);
  ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                             reinterpret_cast<void**>(&performance)),
            S_OK);
}

void SoundTestContext::TearDown() {
  // Teardown runs from the dependants down: the recorder, the segments, the performance, the
  // loader, and COM last, since interfaces must be released before CoUninitialize.
  capture.reset();
  for (IDirectMusicSegment8* segment : segments_) segment->Release();
  // Null when SetUp stopped at a failed assertion, because googletest still calls TearDown then.
  if (performance != nullptr) {
    performance->CloseDown();
    performance->Release();
  }
  if (loader != nullptr) loader->Release();
  CoUninitialize();
}

void SoundTestContext::OpenOutput() {
  ASSERT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 128, DMUS_AUDIOF_ALL, nullptr),
            S_OK);
  // Reached only if InitAudio succeeded; otherwise the assertion returns and capture stays null.
  capture = std::make_unique<MixCapture>();
}

DMUS_OBJECTDESC MemoryDescription(const std::vector<std::uint8_t>& wave) {
  DMUS_OBJECTDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
  desc.guidClass = CLSID_DirectMusicSegment;
  desc.llMemLength = static_cast<LONGLONG>(wave.size());
  // This points at the caller's bytes without copying them, so wave must outlive every use of the
  // description. The cast is needed because the field is not const.
  desc.pbMemData = const_cast<BYTE*>(wave.data());
  return desc;
}

DMUS_OBJECTDESC FileDescription(const std::string& path) {
  DMUS_OBJECTDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_FULLPATH;
  desc.guidClass = CLSID_DirectMusicSegment;
  // Widens each char by itself, which suits ASCII paths. The terminator comes from the zeroed
  // desc, so path must be shorter than the array.
  std::copy(path.begin(), path.end(), desc.wszFileName);
  return desc;
}

IDirectMusicSegment8* SoundTestContext::Load(const std::vector<std::uint8_t>& wave, DWORD repeats,
                                             WaveSource source) {
  return LoadFrom(source == WaveSource::Memory ? MemoryDescription(wave) : FileDescription(WriteWaveFile(wave)),
                  repeats);
}

// Written a page at a time: the kernel maps a whole page-cache folio on a fault,
// and a file written in one go can sit in folios of half a megabyte, which
// would blur how much of a mapped file has been read.
std::string SoundTestContext::WriteWaveFile(const std::vector<std::uint8_t>& wave) {
  // The counter gives each call a new name, starting at wave1.wav, so loading one image twice
  // never reuses a file.
  const std::string path = files_.Path().string() + "/wave" + std::to_string(++filesWritten_) + ".wav";
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(file, 0) << path;
  constexpr std::size_t kPage = 4096;
  for (std::size_t at = 0; file >= 0 && at < wave.size(); at += kPage) {
    // The last piece may be short: 10000 bytes go out as 4096, 4096 and 1808.
    const std::size_t piece = std::min(kPage, wave.size() - at);
    EXPECT_EQ(write(file, wave.data() + at, piece), static_cast<ssize_t>(piece)) << path;
  }
  if (file >= 0) close(file);
  return path;
}

IDirectMusicSegment8* SoundTestContext::LoadFrom(DMUS_OBJECTDESC desc, DWORD repeats) {
  IDirectMusicSegment8* segment = nullptr;
  // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value;
  // callers get null on failure.
  EXPECT_EQ(loader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment)), S_OK);
  if (segment == nullptr) return nullptr;
  // Recorded before the download, so the segment is released even if a later step fails.
  segments_.push_back(segment);
  EXPECT_EQ(segment->Download(performance), S_OK);
  EXPECT_EQ(segment->SetRepeats(repeats), S_OK);
  return segment;
}

IDirectMusicSegment8* SoundTestContext::LoopingTone(double frequency, double amplitude) {
  // In 0.1 s, tones of 440, 1000 and 2000 Hz complete 44, 100 and 200 whole cycles, so the loop
  // joins without a jump.
  return Load(MakeWave({44100, 1, 16}, frequency, amplitude, 0.1), DMUS_SEG_REPEAT_INFINITE);
}

HRESULT SoundTestContext::Play(IDirectMusicSegment8* segment, DWORD flags, IUnknown* path) {
  return performance->PlaySegmentEx(segment, nullptr, nullptr, flags, 0, nullptr, nullptr, path);
}

HRESULT SoundTestContext::Stop(IDirectMusicSegment8* segment) { return performance->Stop(segment, nullptr, 0, 0); }

// Compared with S_OK because S_FALSE, the answer for a segment that is not playing, also counts as
// success.
bool SoundTestContext::Playing(IDirectMusicSegment8* segment) { return performance->IsPlaying(segment, nullptr) == S_OK; }
