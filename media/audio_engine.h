// The game's one DirectMusic set-up: it owns the loader and the performance and
// turns sound resources and music files into SoundClip objects.
#pragma once

#include <dmusici.h>

class SoundClip;

class AudioEngine {
 public:
  // Initialises COM for this thread; the loader and performance come with OpenAudio.
  AudioEngine();
  // Stops everything, closes the performance and balances CoInitialize. Every
  // clip must be destroyed first: clips borrow the loader and the performance.
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Creates the loader and the performance and opens the sound output; fails on
  // a machine without a sound device.
  HRESULT OpenAudio(HWND window, DWORD channelCount, DWORD defaultPathType);
  // The folder that file names given to LoadClipFromFile are relative to.
  HRESULT SetSearchFolder(const char* folder);
  // Loads a WAVE file as a downloaded clip; on a load failure *outClip is untouched.
  HRESULT LoadClipFromFile(SoundClip** outClip, const char* fileName);
  // Loads a sound resource of the program (name and type, e.g. "WAVE") as a clip.
  HRESULT LoadClipFromResource(SoundClip** outClip, const char* resourceName, const char* resourceType);

 private:
  HRESULT MakeClip(SoundClip** outClip, IDirectMusicSegment8* segment);

  bool comInitialized;
  IDirectMusicLoader8* loader;
  IDirectMusicPerformance8* performance;
};
