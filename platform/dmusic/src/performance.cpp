// The performance: opens the sound output through SDL_mixer and plays
// downloaded segments on it as primary or secondary voices.
#include <algorithm>

#include "dmusic_local.h"

namespace dmusic {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kMixBufferFrames = 1024;

// SDL_mixer has one output; the performance that opened it owns it.
Performance* outputOwner = nullptr;

int OutputRate(const DMUS_AUDIOPARAMS* params) {
  if (params != nullptr && (params->dwValidData & DMUS_AUDIOPARAMS_SAMPLERATE) != 0 && params->dwSampleRate != 0) {
    return static_cast<int>(params->dwSampleRate);
  }
  return kOutputRate;
}

// A wave already in the output's format plays from the segment's own bytes,
// which stay as they are while the segment lives, so nothing is converted or
// copied; the mixer converts any other into a copy of its own.
Mix_Chunk* MakeChunk(const WaveImage& wave) {
  PcmLayout layout;
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (ReadPcmLayout(wave.Data(), wave.Size(), &layout) && Mix_QuerySpec(&rate, &format, &channels) != 0 &&
      static_cast<int>(layout.rate) == rate && layout.channels == channels && layout.bits == 16 &&
      format == AUDIO_S16LSB) {
    const size_t frameBytes = size_t{2} * layout.channels;
    const size_t wholeFrames = layout.sampleBytes / frameBytes * frameBytes;
    if (wholeFrames > 0) return Mix_QuickLoad_RAW(const_cast<Uint8*>(layout.samples), static_cast<Uint32>(wholeFrames));
  }
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.Data(), static_cast<int>(wave.Size())), 1);
}

}  // namespace

Performance::~Performance() { CloseDown(); }

HRESULT Performance::InitAudio(IDirectMusic** music, IDirectSound** sound, HWND, DWORD defaultPathType,
                               DWORD channelCount, DWORD, DMUS_AUDIOPARAMS* params) {
  if (music != nullptr || sound != nullptr) return E_NOTIMPL;  // no separate DirectMusic or DirectSound objects
  if (defaultPathType != 0 && defaultPathType != DMUS_APATH_DYNAMIC_STEREO) return E_INVALIDARG;
  if (channelCount == 0) return E_INVALIDARG;
  if (open_ || outputOwner != nullptr) return DMUS_E_ALREADY_INITED;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return DMUS_E_NO_AUDIO_DEVICE;
  // The format is fixed (no changes allowed) because the voice ramps work on 16-bit stereo.
  if (Mix_OpenAudioDevice(OutputRate(params), AUDIO_S16SYS, kOutputChannels, kMixBufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return DMUS_E_NO_AUDIO_DEVICE;
  }
  voices_.Open(static_cast<int>(channelCount));
  open_ = true;
  hasDefaultPath_ = defaultPathType != 0;
  outputOwner = this;
  return S_OK;
}

HRESULT Performance::PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition, DWORD flags,
                                   LONGLONG startTime, IDirectMusicSegmentState** state, IUnknown* from,
                                   IUnknown* audioPath) {
  if (!open_) return DMUS_E_NOT_INIT;
  if (source == nullptr) return E_POINTER;
  // Only "as soon as possible", without transitions, named segments or states.
  if (segmentName != nullptr || transition != nullptr || state != nullptr || from != nullptr || startTime != 0) {
    return E_NOTIMPL;
  }
  auto* segment = dynamic_cast<WaveSegment*>(source);
  if (segment == nullptr) return E_INVALIDARG;
  const AudioPath* path = nullptr;
  const HRESULT pathResult = ResolvePath(audioPath, &path);
  if (FAILED(pathResult)) return pathResult;
  const Download* download = FindDownload(segment);
  if (download == nullptr) return DMUS_E_NOT_DOWNLOADED;
  return voices_.Start(segment, download->chunk, path, (flags & DMUS_SEGF_SECONDARY) == 0);
}

HRESULT Performance::Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time, DWORD) {
  if (!open_) return DMUS_E_NOT_INIT;
  if (state != nullptr || time != 0) return E_NOTIMPL;
  if (segment == nullptr) {
    voices_.Release(nullptr);
    return S_OK;
  }
  auto* wave = dynamic_cast<WaveSegment*>(segment);
  if (wave == nullptr) return E_INVALIDARG;
  voices_.Release(wave);
  return S_OK;
}

HRESULT Performance::IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) {
  if (!open_) return DMUS_E_NOT_INIT;
  if (state != nullptr) return E_NOTIMPL;
  auto* wave = dynamic_cast<WaveSegment*>(segment);
  if (wave == nullptr) return E_INVALIDARG;
  return voices_.IsSounding(wave) ? S_OK : S_FALSE;
}

HRESULT Performance::CloseDown() {
  if (!open_) return S_FALSE;
  voices_.Close();
  for (Download& download : downloads_) {
    download.segment->SetDownloadedTo(nullptr);
    Mix_FreeChunk(download.chunk);
  }
  downloads_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  outputOwner = nullptr;
  return S_OK;
}

// Our paths are all of one kind, a dynamic stereo mix, so every configuration
// makes such a path.
HRESULT Performance::CreateAudioPath(IUnknown* config, BOOL activate, IDirectMusicAudioPath** path) {
  if (config == nullptr || path == nullptr) return E_POINTER;
  *path = nullptr;
  if (!open_) return DMUS_E_NOT_INIT;
  *path = new AudioPath(this, activate != FALSE);
  return S_OK;
}

HRESULT Performance::DownloadSegment(WaveSegment* segment) {
  if (!open_) return DMUS_E_NOT_INIT;
  if (Download* download = FindDownload(segment)) {
    ++download->count;
    return S_OK;
  }
  Mix_Chunk* chunk = MakeChunk(segment->Wave());  // the loader kept the image within MaxWaveBytes
  if (chunk == nullptr) return DMUS_E_UNSUPPORTED_STREAM;
  downloads_.push_back(Download{segment, chunk, 1});
  segment->SetDownloadedTo(this);
  return S_OK;
}

HRESULT Performance::UnloadSegment(WaveSegment* segment) {
  Download* download = FindDownload(segment);
  if (download == nullptr) return DMUS_E_NOT_DOWNLOADED;
  if (--download->count == 0) DropDownload(segment);
  return S_OK;
}

void Performance::ForgetSegment(WaveSegment* segment) {
  if (FindDownload(segment) != nullptr) DropDownload(segment);
}

void Performance::SilencePath(const AudioPath* path) {
  if (open_) voices_.ReleaseOnPath(path);
}

Performance::Download* Performance::FindDownload(const WaveSegment* segment) {
  auto found = std::find_if(downloads_.begin(), downloads_.end(),
                            [segment](const Download& download) { return download.segment == segment; });
  return found == downloads_.end() ? nullptr : &*found;
}

// Freeing a chunk cuts its channels short, so its voices fade out first.
void Performance::DropDownload(WaveSegment* segment) {
  voices_.Halt(segment);
  Download* download = FindDownload(segment);
  Mix_FreeChunk(download->chunk);
  segment->SetDownloadedTo(nullptr);
  downloads_.erase(downloads_.begin() + (download - downloads_.data()));
}

HRESULT Performance::ResolvePath(IUnknown* audioPath, const AudioPath** path) const {
  if (audioPath == nullptr) return hasDefaultPath_ ? S_OK : DMUS_E_AUDIOPATH_INACTIVE;
  auto* ours = dynamic_cast<AudioPath*>(audioPath);
  if (ours == nullptr || ours->Owner() != this) return E_INVALIDARG;
  if (!ours->Active()) return DMUS_E_AUDIOPATH_INACTIVE;
  *path = ours;
  return S_OK;
}

}  // namespace dmusic
