// The media search order and the registry's samples folder.
#include "shell/media_search.h"

#include <cstring>

#include "shell/text_convert.h"

namespace {

// Finds a file by trying to open candidate paths in turn, building them in the caller's buffer.
// LocateMediaFile splits off the bare name, tries the full path and the bare name, then has
// RegistryMediaFolder supply a folder to put before it. Lengths are checked before each strcat,
// which has no bound of its own.
constexpr char kSamplesKey[] = "Software\\Microsoft\\DirectX SDK";
constexpr char kSamplesValue[] = "DX9J3SDK Samples Path";
constexpr char kMediaSuffix[] = "\\Media\\";

// Whether a file opens for reading; the handle is closed at once.
bool Opens(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// The samples folder as the registry holds it, read into out.
HRESULT ReadSamplesFolder(char* out, int size) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSamplesKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return E_FAIL;
  DWORD type = REG_NONE;
  DWORD bytes = static_cast<DWORD>(size);
  const LSTATUS read = RegQueryValueExA(key, kSamplesValue, nullptr, &type, reinterpret_cast<BYTE*>(out), &bytes);
  // A registry string can be stored without a terminator, so one that fills the buffer is ended
  // here.
  out[size - 1] = '\0';
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? S_OK : E_FAIL;
}

}  // namespace

HRESULT RegistryMediaFolder(char* out, int size) {
  if (out == nullptr || size <= 0) return E_INVALIDARG;
  out[0] = '\0';
  HRESULT result = ReadSamplesFolder(out, size);
  // Equality fails too, because the terminator needs a byte: the suffix has 7 characters, so a
  // size of 260 takes a folder of at most 252.
  if (SUCCEEDED(result) && std::strlen(out) + std::strlen(kMediaSuffix) >= static_cast<std::size_t>(size)) {
    result = E_INVALIDARG;
  }
  if (FAILED(result)) {
    out[0] = '\0';
    return result;
  }
  std::strcat(out, kMediaSuffix);
  return S_OK;
}

HRESULT LocateMediaFile(char* out, int size, const char* name) {
  if (out == nullptr || name == nullptr || size < 1) return E_INVALIDARG;
  out[0] = '\0';
  char bareName[MAX_PATH] = "";
  LPSTR filePart = nullptr;
  const DWORD length = GetFullPathNameA(name, static_cast<DWORD>(size), out, &filePart);
  // When the buffer is too small the call returns the size it needs, so a length of size or more
  // means out holds no usable path.
  if (length == 0 || length >= static_cast<DWORD>(size)) return E_FAIL;
  // filePart points into out, which later candidates overwrite, so the name is copied now.
  if (filePart != nullptr) CopyBounded(bareName, filePart, sizeof bareName);

  if (Opens(out)) return S_OK;
  if (bareName[0] != '\0' && Opens(bareName)) return CopyBounded(out, bareName, size);

  const HRESULT folder = RegistryMediaFolder(out, size);
  if (FAILED(folder)) return folder;
  if (std::strlen(out) + std::strlen(bareName) >= static_cast<std::size_t>(size)) return E_INVALIDARG;
  std::strcat(out, bareName);
  if (Opens(out)) return S_OK;

  CopyBounded(out, name, size);
  return HRESULT_FILE_NOT_FOUND;
}
