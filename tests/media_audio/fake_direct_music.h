// Stand-ins for the performance, loader and segment that write down what the
// sound clips ask of them, so the tests can check the calls' arguments.
#pragma once

#include <com_object.h>
#include <dmusici.h>

#include <vector>

// These doubles accept the audio calls and answer them with fixed or test-chosen results, while
// their public fields keep what was passed in. A test sets a segment's config and downloadResult
// beforehand, runs the clip, then reads the recorded targets, plays, stops and released objects.
// The recorded pointers take no reference, so they serve for comparison and must not be followed
// once the object may be gone.
struct FakeAudioPath final : ComObject<IDirectMusicAudioPath> {
  HRESULT Activate(BOOL) override { return S_OK; }
};

struct FakeSegment final : ComObject<IDirectMusicSegment8> {
  HRESULT SetRepeats(DWORD repeats) override {
    this->repeats = repeats;
    return S_OK;
  }
  HRESULT GetRepeats(DWORD* out) override {
    *out = repeats;
    return S_OK;
  }
  HRESULT GetAudioPathConfig(IUnknown** out) override {
    *out = config;
    // The out pointer has already been written, so with no configuration the caller gets null
    // along with the failure code. Otherwise AddRef gives the caller its own reference, as COM out
    // parameters require, and the test still releases the one it made.
    if (config == nullptr) return DMUS_E_NO_AUDIOPATH_CONFIG;
    config->AddRef();
    return S_OK;
  }
  HRESULT Download(IUnknown* target) override {
    // The target is recorded before the result is chosen, so a non-null downloadTarget shows that
    // a download was tried, not that it succeeded.
    downloadTarget = target;
    return downloadResult;
  }
  HRESULT Unload(IUnknown* target) override {
    unloadTarget = target;
    return S_OK;
  }

  DWORD repeats = 0;
  IUnknown* config = nullptr;
  IUnknown* downloadTarget = nullptr;
  IUnknown* unloadTarget = nullptr;
  HRESULT downloadResult = S_OK;
};

struct FakePerformance final : ComObject<IDirectMusicPerformance8> {
  struct PlayCall {
    IUnknown* source;
    DWORD flags;
    LONGLONG startTime;
    IUnknown* path;
  };
  struct StopCall {
    IDirectMusicSegment* segment;
    MUSIC_TIME time;
    DWORD flags;
  };

  HRESULT InitAudio(IDirectMusic**, IDirectSound**, HWND, DWORD, DWORD, DWORD, DMUS_AUDIOPARAMS*) override {
    return S_OK;
  }
  HRESULT PlaySegmentEx(IUnknown* source, WCHAR*, IUnknown*, DWORD flags, LONGLONG startTime,
                        IDirectMusicSegmentState**, IUnknown*, IUnknown* path) override {
    plays.push_back({source, flags, startTime, path});
    return S_OK;
  }
  HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState*, MUSIC_TIME time, DWORD flags) override {
    stops.push_back({segment, time, flags});
    return S_OK;
  }
  // S_FALSE means not playing, yet it passes SUCCEEDED, so a caller has to compare with S_OK.
  HRESULT IsPlaying(IDirectMusicSegment*, IDirectMusicSegmentState*) override { return S_FALSE; }
  HRESULT CloseDown() override { return S_OK; }
  HRESULT CreateAudioPath(IUnknown*, BOOL activate, IDirectMusicAudioPath** path) override {
    activatedPath = activate != FALSE;
    *path = new FakeAudioPath();
    // The caller owns the new path. This copy is borrowed, so a test can still compare addresses
    // after the owner has released it.
    madePath = *path;
    return S_OK;
  }

  std::vector<PlayCall> plays;
  std::vector<StopCall> stops;
  IDirectMusicAudioPath* madePath = nullptr;
  bool activatedPath = false;
};

struct FakeLoader final : ComObject<IDirectMusicLoader8> {
  HRESULT GetObject(LPDMUS_OBJECTDESC, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT SetSearchDirectory(REFGUID, const WCHAR*, BOOL) override { return E_NOTIMPL; }
  HRESULT LoadObjectFromFile(REFCLSID, REFIID, const WCHAR*, void**) override { return E_NOTIMPL; }
  HRESULT ReleaseObjectByUnknown(IUnknown* object) override {
    forgotten.push_back(object);
    return S_OK;
  }

  std::vector<IUnknown*> forgotten;
};
