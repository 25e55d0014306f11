// Clips made from the program's own sound resources, handed to the loader as
// the mapped resource data itself.
#include "media/audio_engine.h"

// Finds a sound resource in the running program, describes its bytes to the loader as an in-memory
// segment and lets MakeClip build the clip, so no file is read or copied out.
HRESULT AudioEngine::LoadClipFromResource(SoundClip** outClip, const char* resourceName, const char* resourceType) {
  if (outClip == nullptr) return E_POINTER;
  if (loader == nullptr) return E_UNEXPECTED;
  HRSRC resource = FindResourceA(nullptr, resourceName, resourceType);
  if (resource == nullptr) return E_FAIL;
  HGLOBAL data = LoadResource(nullptr, resource);
  if (data == nullptr) return E_FAIL;

  DMUS_OBJECTDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
  desc.guidClass = CLSID_DirectMusicSegment;
  desc.llMemLength = SizeofResource(nullptr, resource);
  // On Win32 the handle from LoadResource is the address of the mapped data, which stays valid
  // while the module is loaded.
  desc.pbMemData = static_cast<LPBYTE>(data);
  IDirectMusicSegment8* segment = nullptr;
  const HRESULT loaded = loader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment));
  if (FAILED(loaded)) return loaded;
  return MakeClip(outClip, segment);
}
