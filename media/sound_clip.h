// One loaded segment ready to play: a sound effect or voice from a resource, or
// a music track from a file. Played as a primary segment (flags 0, replacing the
// primary that plays) or layered (DMUS_SEGF_SECONDARY, 128), stopped at once with
// flags 0, and set to repeat without end with DMUS_SEG_REPEAT_INFINITE (-1).
#pragma once

#include <dmusici.h>

class SoundClip {
 public:
  // Made by AudioEngine's loaders; borrows the performance and the loader and
  // takes over the reference to the segment.
  SoundClip(IDirectMusicPerformance8* performance, IDirectMusicLoader8* loader, IDirectMusicSegment8* segment);
  // Unloads the waves, makes the loader forget the segment and releases it.
  virtual ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  // Starts the clip as soon as possible; a null path plays on the clip's own path
  // or the performance's default one. E_FAIL when the waves are not downloaded.
  virtual HRESULT Play(DWORD flags, IDirectMusicAudioPath8* path);
  // Ends every sounding instance of the clip.
  HRESULT Stop(DWORD flags);
  HRESULT SetRepeatCount(DWORD count);
  // Prepares the waves on the given path, else the clip's own path, else the performance.
  HRESULT DownloadWaves(IDirectMusicAudioPath8* path);

 private:
  IDirectMusicSegment8* segment;
  IDirectMusicLoader8* loader;
  IDirectMusicPerformance8* performance;
  IDirectMusicAudioPath8* ownPath;
  bool downloaded;
};

// The sound and music tables hold null where a clip could not be made (no sound
// device, a failed load). Game code plays and stops slots through these, which
// pass an empty slot over without effect (S_FALSE).
HRESULT PlayClip(SoundClip* clip, DWORD flags);
HRESULT StopClip(SoundClip* clip, DWORD flags);
