// Backend state of the DirectMusic stand-in: segments hold WAVE images, a
// performance owns SDL_mixer while it is initialised and keeps the rules of
// primary and secondary segments itself, over the mixer's channels.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <dmusici.h>

#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "com_object.h"
#include "wave_image.h"

namespace dmusic {

class Performance;

// Larger images are no sound or music track of a game: they are refused
// before they are read whole, and every size the mixer is handed fits an int.
inline constexpr size_t MaxWaveBytes = size_t{64} << 20;
static_assert(MaxWaveBytes <= static_cast<size_t>(INT_MAX));

// True when data is a RIFF WAVE image of PCM samples that the mixer can play:
// 8 or 16 bits, mono or stereo, at a common rate.
bool IsPlayablePcmWave(const BYTE* data, size_t size);

// How a playable image lays out its samples, and where they are inside it.
struct PcmLayout {
  DWORD rate = 0;
  WORD channels = 0;
  WORD bits = 0;
  const BYTE* samples = nullptr;
  size_t sampleBytes = 0;
};

// The layout of a playable image; false where IsPlayablePcmWave is.
bool ReadPcmLayout(const BYTE* data, size_t size, PcmLayout* out);

// Converts a UTF-16 text back to the narrow text of the file system (file
// names handed to the loader).
std::string Utf8FromWide(const WCHAR* text);

class WaveSegment final : public ComObject<IDirectMusicSegment8> {
 public:
  explicit WaveSegment(WaveImage wave) : wave_(std::move(wave)) {}

  HRESULT SetRepeats(DWORD repeats) override;
  HRESULT GetRepeats(DWORD* repeats) override;
  HRESULT GetAudioPathConfig(IUnknown** config) override;
  HRESULT Download(IUnknown* target) override;
  HRESULT Unload(IUnknown* target) override;

  const WaveImage& Wave() const { return wave_; }
  // The mixer's loop count for Mix_PlayChannel: -1 repeats without end.
  int MixerLoops() const;
  // Set by the performance while the waves are downloaded to it.
  void SetDownloadedTo(Performance* performance) { downloadedTo_ = performance; }

 private:
  ~WaveSegment() override;
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirectMusicSegment8; }

  WaveImage wave_;
  DWORD repeats_ = 0;
  Performance* downloadedTo_ = nullptr;
};

// A route to the output of one performance; voices on an inactive path are silenced.
class AudioPath final : public ComObject<IDirectMusicAudioPath> {
 public:
  AudioPath(Performance* performance, bool active);

  HRESULT Activate(BOOL activate) override;

  Performance* Owner() const { return performance_; }
  bool Active() const { return active_; }

 private:
  ~AudioPath() override;
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirectMusicAudioPath8; }

  Performance* performance_;  // holds a reference
  bool active_;
};

// Which segment each mixer channel sounds, with a short gain ramp at every start
// and stop so that voices never begin or end with a click. A voice lasts until
// its channel has stopped; when a segment's last voice is gone, the pages of
// its image that were played are handed back.
class VoiceTable {
 public:
  // Sizes the mixer's channels; call with the mixer open.
  void Open(int channelCount);
  // Starts one voice of segment; a primary voice first releases the playing primary.
  HRESULT Start(const WaveSegment* segment, Mix_Chunk* chunk, const AudioPath* path, bool primary);
  // Releases every voice of segment, or every voice when segment is null.
  void Release(const WaveSegment* segment);
  void ReleaseOnPath(const AudioPath* path);
  bool IsSounding(const WaveSegment* segment);
  // Waits (briefly) until every released voice has faded out.
  void WaitForRamps();
  // Ramps out the voices of segment (every voice when segment is null), waits
  // for the ramps and stops their channels: nothing of it sounds afterwards.
  void Halt(const WaveSegment* segment);
  // Halts everything.
  void Close();

 private:
  struct Ramp {
    std::atomic<bool> releasing{false};
    std::atomic<bool> silent{false};
    int attackDone = 0;   // frames, written by the mixer thread while the voice plays
    int releaseDone = 0;  // frames, likewise
  };
  struct Voice {
    const WaveSegment* segment = nullptr;
    const AudioPath* path = nullptr;
    bool primary = false;
    unsigned long long startOrder = 0;
  };

  static void ApplyRamp(int channel, void* stream, int length, void* ramp);
  bool Live(int channel) const;
  int FreeChannel() const;
  void ReleaseChannel(int channel);
  void ReleaseOldestBeyondCap(const WaveSegment* segment);
  void RetireEndedVoices();
  void Retire(int channel);

  std::vector<Voice> voices_;
  std::unique_ptr<Ramp[]> ramps_;  // one per channel; the mixer thread holds pointers into it
  unsigned long long nextStartOrder_ = 0;
};

class Performance final : public ComObject<IDirectMusicPerformance8> {
 public:
  HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window, DWORD defaultPathType,
                    DWORD channelCount, DWORD features, DMUS_AUDIOPARAMS* params) override;
  HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition, DWORD flags,
                        LONGLONG startTime, IDirectMusicSegmentState** state, IUnknown* from,
                        IUnknown* audioPath) override;
  HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
               DWORD flags) override;
  HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) override;
  HRESULT CloseDown() override;
  HRESULT CreateAudioPath(IUnknown* config, BOOL activate, IDirectMusicAudioPath** path) override;

  // Segment side of Download and Unload.
  HRESULT DownloadSegment(WaveSegment* segment);
  HRESULT UnloadSegment(WaveSegment* segment);
  // A destroyed segment's waves go and its voices stop.
  void ForgetSegment(WaveSegment* segment);
  // Silences the voices of a path that is deactivated.
  void SilencePath(const AudioPath* path);

 private:
  struct Download {
    WaveSegment* segment;
    Mix_Chunk* chunk;
    int count;
  };

  ~Performance() override;
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirectMusicPerformance8; }
  Download* FindDownload(const WaveSegment* segment);
  void DropDownload(WaveSegment* segment);
  HRESULT ResolvePath(IUnknown* audioPath, const AudioPath** path) const;

  bool open_ = false;
  bool hasDefaultPath_ = false;
  std::vector<Download> downloads_;
  VoiceTable voices_;
};

class Loader final : public ComObject<IDirectMusicLoader8> {
 public:
  HRESULT GetObject(LPDMUS_OBJECTDESC desc, REFIID iid, void** object) override;
  HRESULT SetSearchDirectory(REFGUID classId, const WCHAR* directory, BOOL clear) override;
  HRESULT LoadObjectFromFile(REFCLSID classId, REFIID iid, const WCHAR* fileName, void** object) override;
  HRESULT ReleaseObjectByUnknown(IUnknown* object) override;

 private:
  // A segment loaded from a file, remembered under its path, so that loading the
  // same file again gives the same object until the loader is told to forget it.
  struct CacheEntry {
    std::string source;
    WaveSegment* segment;  // holds a reference
  };

  ~Loader() override;
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirectMusicLoader8; }
  HRESULT ReadWave(const DMUS_OBJECTDESC& desc, WaveImage* wave) const;
  std::string FullPath(const DMUS_OBJECTDESC& desc) const;
  WaveSegment* Cached(const std::string& source) const;
  void ClearCache();

  std::string searchDirectory_ = ".";
  std::vector<CacheEntry> cache_;
};

}  // namespace dmusic
