// DirectMusic stand-in: a loader that makes segments from RIFF WAVE data, and a
// performance that plays them as primary (one at a time) or secondary (layered)
// segments through the machine's sound output.
#pragma once

#include <windows.h>

using MUSIC_TIME = LONG;
using REFERENCE_TIME = LONGLONG;

// The two creatable classes live in the library that registers them with
// CoCreateInstance, so naming one links that registration in.
extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicPerformance;

DEFINE_GUID(CLSID_DirectMusicSegment, 0x5D1A7C01, 0x93E2, 0x4C1F, 0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x01);
DEFINE_GUID(GUID_DirectMusicAllTypes, 0x5D1A7C03, 0x93E2, 0x4C1F, 0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x03);
DEFINE_GUID(IID_IDirectMusicLoader8, 0x5D1A7C10, 0x93E2, 0x4C1F, 0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x10);
DEFINE_GUID(IID_IDirectMusicPerformance8, 0x5D1A7C11, 0x93E2, 0x4C1F, 0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x11);
DEFINE_GUID(IID_IDirectMusicSegment8, 0x5D1A7C12, 0x93E2, 0x4C1F, 0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x12);
DEFINE_GUID(IID_IDirectMusicAudioPath8, 0x5D1A7C13, 0x93E2, 0x4C1F, 0xA1, 0x6B, 0x2E, 0x40, 0x8C, 0x11, 0x3A, 0x13);

// Which fields of a DMUS_OBJECTDESC are filled in.
constexpr DWORD DMUS_OBJ_OBJECT = 0x1;
constexpr DWORD DMUS_OBJ_CLASS = 0x2;
constexpr DWORD DMUS_OBJ_NAME = 0x4;
constexpr DWORD DMUS_OBJ_FILENAME = 0x10;
constexpr DWORD DMUS_OBJ_FULLPATH = 0x40;
constexpr DWORD DMUS_OBJ_MEMORY = 0x400;

constexpr DWORD DMUS_MAX_NAME = 64;
constexpr DWORD DMUS_MAX_CATEGORY = 64;
constexpr DWORD DMUS_MAX_FILENAME = MAX_PATH;

struct DMUS_VERSION {
  DWORD dwVersionMS;
  DWORD dwVersionLS;
};

// Describes an object for IDirectMusicLoader8::GetObject: its class and where
// its data is (a file, or an image in memory that the caller keeps alive).
struct DMUS_OBJECTDESC {
  DWORD dwSize;
  DWORD dwValidData;
  GUID guidObject;
  GUID guidClass;
  struct {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
  } ftDate;
  DMUS_VERSION vVersion;
  WCHAR wszName[DMUS_MAX_NAME];
  WCHAR wszCategory[DMUS_MAX_CATEGORY];
  WCHAR wszFileName[DMUS_MAX_FILENAME];
  LONGLONG llMemLength;
  LPBYTE pbMemData;
};
using LPDMUS_OBJECTDESC = DMUS_OBJECTDESC*;
static_assert(sizeof(DMUS_OBJECTDESC) == 848, "callers zero the record and store 848 as its size");

// Audio path types, InitAudio features and audio parameters.
constexpr DWORD DMUS_APATH_DYNAMIC_STEREO = 8;
constexpr DWORD DMUS_AUDIOF_ALL = 0x3F;
constexpr DWORD DMUS_AUDIOPARAMS_VOICES = 0x4;
constexpr DWORD DMUS_AUDIOPARAMS_SAMPLERATE = 0x8;

struct DMUS_AUDIOPARAMS {
  DWORD dwSize;
  BOOL fInitNow;
  DWORD dwValidData;
  DWORD dwFeatures;
  DWORD dwVoices;
  DWORD dwSampleRate;
  CLSID clsidDefaultSynth;
};

// PlaySegmentEx flags and the repeat count that never ends.
constexpr DWORD DMUS_SEGF_SECONDARY = 0x80;
constexpr DWORD DMUS_SEGF_NOINVALIDATE = 0x8000;
constexpr DWORD DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFF;

// Failure codes of this interface.
constexpr HRESULT DMUS_E_UNSUPPORTED_STREAM = static_cast<HRESULT>(0x88781209u);
constexpr HRESULT DMUS_E_LOADER_FAILEDOPEN = static_cast<HRESULT>(0x88781210u);
constexpr HRESULT DMUS_E_LOADER_NOCLASSID = static_cast<HRESULT>(0x88781211u);
constexpr HRESULT DMUS_E_LOADER_NOFILENAME = static_cast<HRESULT>(0x88781212u);
constexpr HRESULT DMUS_E_LOADER_BADPATH = static_cast<HRESULT>(0x8878121Au);
constexpr HRESULT DMUS_E_NO_AUDIOPATH_CONFIG = static_cast<HRESULT>(0x88781213u);
constexpr HRESULT DMUS_E_NOT_INIT = static_cast<HRESULT>(0x88781214u);
constexpr HRESULT DMUS_E_ALREADY_INITED = static_cast<HRESULT>(0x88781215u);
constexpr HRESULT DMUS_E_NO_AUDIO_DEVICE = static_cast<HRESULT>(0x88781216u);
constexpr HRESULT DMUS_E_NOT_DOWNLOADED = static_cast<HRESULT>(0x88781217u);
constexpr HRESULT DMUS_E_AUDIOPATH_INACTIVE = static_cast<HRESULT>(0x88781218u);
constexpr HRESULT DMUS_E_WRONG_PERFORMANCE = static_cast<HRESULT>(0x88781219u);

// Objects that the performance can hand out but this stand-in never makes:
// asking for them is answered with E_NOTIMPL.
struct IDirectMusic;
struct IDirectSound;
struct IDirectMusicSegmentState : IUnknown {};

// A route to the output with its own activation; segments played on it sound
// only while it is active.
struct IDirectMusicAudioPath : IUnknown {
  virtual HRESULT Activate(BOOL activate) = 0;
};
using IDirectMusicAudioPath8 = IDirectMusicAudioPath;

// One piece of sound: its waves, and how often it repeats when played.
struct IDirectMusicSegment : IUnknown {
  virtual HRESULT SetRepeats(DWORD repeats) = 0;
  virtual HRESULT GetRepeats(DWORD* repeats) = 0;
};

struct IDirectMusicSegment8 : IDirectMusicSegment {
  // Fails with DMUS_E_NO_AUDIOPATH_CONFIG when the segment brings no path of its own.
  virtual HRESULT GetAudioPathConfig(IUnknown** config) = 0;
  // Prepares the waves for playing on a performance or audio path (the target).
  virtual HRESULT Download(IUnknown* target) = 0;
  virtual HRESULT Unload(IUnknown* target) = 0;
};

// Finds, makes and caches objects from files or memory.
struct IDirectMusicLoader8 : IUnknown {
  virtual HRESULT GetObject(LPDMUS_OBJECTDESC desc, REFIID iid, void** object) = 0;
  virtual HRESULT SetSearchDirectory(REFGUID classId, const WCHAR* directory, BOOL clear) = 0;
  virtual HRESULT LoadObjectFromFile(REFCLSID classId, REFIID iid, const WCHAR* fileName, void** object) = 0;
  virtual HRESULT ReleaseObjectByUnknown(IUnknown* object) = 0;
};

// Plays segments. Start times are "as soon as possible" (0); a primary segment
// replaces the primary that plays, a secondary one (DMUS_SEGF_SECONDARY) layers.
struct IDirectMusicPerformance8 : IUnknown {
  virtual HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window, DWORD defaultPathType,
                            DWORD channelCount, DWORD features, DMUS_AUDIOPARAMS* params) = 0;
  virtual HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition, DWORD flags,
                                LONGLONG startTime, IDirectMusicSegmentState** state, IUnknown* from,
                                IUnknown* audioPath) = 0;
  // A null segment stops everything; only a time of 0 (at once) is offered.
  virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                       DWORD flags) = 0;
  // S_OK while the segment sounds on this performance, S_FALSE when it does not.
  virtual HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) = 0;
  virtual HRESULT CloseDown() = 0;
  // Every configuration makes a path of the one kind offered, a dynamic stereo mix.
  virtual HRESULT CreateAudioPath(IUnknown* config, BOOL activate, IDirectMusicAudioPath** path) = 0;
};
