// Where the game finds a model file, or a texture that a model names: as
// named, then by its bare name in the working folder, then in the media
// folder of the installed samples named by the registry.
#pragma once

#include <windows.h>

// The path of the first candidate that opens for reading, in out (size
// bytes). E_INVALIDARG for bad arguments or a path that would not fit,
// E_FAIL when no full path can be formed or the registry has no folder,
// HRESULT_FILE_NOT_FOUND (with the name itself in out) when nothing opens.
HRESULT LocateMediaFile(char* out, int size, const char* name);

// The registry's samples folder with "\Media\" appended, in out (size
// bytes). E_INVALIDARG for bad arguments or a folder that would not fit,
// E_FAIL when the key or value is missing; out is empty on every failure.
HRESULT RegistryMediaFolder(char* out, int size);
