// Sound clips: one downloaded segment played, stopped and repeated on the
// engine's performance.
#include "media/sound_clip.h"

#include <com_object.h>

// Wraps one segment together with the audio path its own configuration describes, if it has one.
// DownloadWaves has to succeed before Play will start anything, and the destructor undoes the
// download before it lets go of the path and the segment. A clip built without a segment or
// performance stays usable as an object, and its playing calls answer CO_E_NOTINITIALIZED.
SoundClip::SoundClip(IDirectMusicPerformance8* performance, IDirectMusicLoader8* loader, IDirectMusicSegment8* segment)
    : segment(segment), loader(loader), performance(performance), ownPath(nullptr), downloaded(false) {
  IUnknown* config = nullptr;
  if (segment == nullptr || FAILED(segment->GetAudioPathConfig(&config))) return;
  if (performance != nullptr) performance->CreateAudioPath(config, TRUE, &ownPath);
  config->Release();
}

SoundClip::~SoundClip() {
  if (segment != nullptr) {
    if (loader != nullptr) loader->ReleaseObjectByUnknown(segment);
    if (downloaded) {
      if (ownPath != nullptr) {
        // Unloading needs both the segment and the path, so it comes before either is released.
        segment->Unload(ownPath);
      } else if (performance != nullptr) {
        segment->Unload(performance);
      }
    }
    SafeRelease(ownPath);
    SafeRelease(segment);
  }
  performance = nullptr;
}

HRESULT SoundClip::Play(DWORD flags, IDirectMusicAudioPath8* path) {
  if (segment == nullptr || performance == nullptr) return CO_E_NOTINITIALIZED;
  if (!downloaded) return E_FAIL;
  // If ownPath is null as well, PlaySegmentEx uses the performance's default path.
  if (path == nullptr) path = ownPath;
  // DMUS_SEGF_NOINVALIDATE is added to the caller's flags so that starting this clip does not
  // invalidate what is already playing.
  return performance->PlaySegmentEx(segment, nullptr, nullptr, flags | DMUS_SEGF_NOINVALIDATE, 0, nullptr, nullptr,
                                    path);
}

HRESULT SoundClip::Stop(DWORD flags) {
  if (segment == nullptr || performance == nullptr) return CO_E_NOTINITIALIZED;
  return performance->Stop(segment, nullptr, 0, flags);
}

HRESULT SoundClip::SetRepeatCount(DWORD count) {
  if (segment == nullptr) return CO_E_NOTINITIALIZED;
  return segment->SetRepeats(count);
}

HRESULT SoundClip::DownloadWaves(IDirectMusicAudioPath8* path) {
  if (segment == nullptr) return CO_E_NOTINITIALIZED;
  IUnknown* target = path != nullptr ? static_cast<IUnknown*>(path) : ownPath;
  if (target == nullptr) target = performance;
  const HRESULT result = segment->Download(target);
  // A later failed download leaves the flag set, since the earlier one still has to be unloaded.
  if (SUCCEEDED(result)) downloaded = true;
  return result;
}

HRESULT PlayClip(SoundClip* clip, DWORD flags) { return clip != nullptr ? clip->Play(flags, nullptr) : S_FALSE; }

HRESULT StopClip(SoundClip* clip, DWORD flags) { return clip != nullptr ? clip->Stop(flags) : S_FALSE; }
