// The audio engine: COM, the loader and the performance, and the clips made
// from music files.
#include "media/audio_engine.h"

#include <new>

#include "media/sound_clip.h"
#include "shell/text_convert.h"

// Brings up COM and DirectMusic, and turns music files into clips ready to play. The constructor
// only initialises COM; OpenAudio then creates the loader and the performance, and until it has
// made the loader the loading calls return E_UNEXPECTED. A file name is widened, loaded as a
// segment and passed to MakeClip, which wraps it with the shared loader and performance and
// downloads its waves.
AudioEngine::AudioEngine() : comInitialized(false), loader(nullptr), performance(nullptr) {
  comInitialized = SUCCEEDED(CoInitialize(nullptr));
}

// The interfaces are released before CoUninitialize, since COM objects must not be used after it.
// Stop and CloseDown come before the performance's last Release.
AudioEngine::~AudioEngine() {
  if (loader != nullptr) {
    loader->Release();
    loader = nullptr;
  }
  if (performance != nullptr) {
    performance->Stop(nullptr, nullptr, 0, 0);
    performance->CloseDown();
    performance->Release();
    performance = nullptr;
  }
  if (comInitialized) CoUninitialize();
}

HRESULT AudioEngine::OpenAudio(HWND window, DWORD channelCount, DWORD defaultPathType) {
  HRESULT result = CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                    reinterpret_cast<void**>(&loader));
  // On this or a later failure the objects already made stay in their members, and the destructor
  // releases them.
  if (FAILED(result)) return result;
  result = CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                            reinterpret_cast<void**>(&performance));
  if (FAILED(result)) return result;
  result = performance->InitAudio(nullptr, nullptr, window, defaultPathType, channelCount, DMUS_AUDIOF_ALL, nullptr);
  if (FAILED(result)) return result;
  return S_OK;
}

HRESULT AudioEngine::SetSearchFolder(const char* folder) {
  if (loader == nullptr) return E_UNEXPECTED;
  WCHAR wideFolder[MAX_PATH];
  // The size is passed in bytes, not characters: 260 WCHARs are 520 bytes.
  const HRESULT converted = TextToWideBytes(wideFolder, folder, sizeof wideFolder);
  if (FAILED(converted)) return converted;
  return loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wideFolder, FALSE);
}

HRESULT AudioEngine::LoadClipFromFile(SoundClip** outClip, const char* fileName) {
  if (outClip == nullptr) return E_POINTER;
  if (loader == nullptr) return E_UNEXPECTED;
  WCHAR wideName[MAX_PATH];
  const HRESULT converted = TextToWideBytes(wideName, fileName, sizeof wideName);
  if (FAILED(converted)) return converted;
  IDirectMusicSegment8* segment = nullptr;
  const HRESULT loaded = loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, wideName,
                                                    reinterpret_cast<void**>(&segment));
  if (FAILED(loaded)) return loaded;
  return MakeClip(outClip, segment);
}

// Hands the clip out even when its download fails: it then exists but stays silent.
HRESULT AudioEngine::MakeClip(SoundClip** outClip, IDirectMusicSegment8* segment) {
  *outClip = new (std::nothrow) SoundClip(performance, loader, segment);
  if (*outClip == nullptr) {
    // No clip exists to take over the segment, so its reference is given up here.
    segment->Release();
    return E_OUTOFMEMORY;
  }
  const HRESULT downloaded = (*outClip)->DownloadWaves(nullptr);
  if (FAILED(downloaded)) return downloaded;
  return S_OK;
}
