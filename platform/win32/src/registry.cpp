// The read-only registry: keys exist only when a test adds them, so the
// game's lookups fail as they would where the software was never installed.
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "kernel_local.h"
#include "registry_hooks.h"

namespace {

// Stores values in a map of keys by full lower-case path, each key a map of values by lower-case
// name. RegistryAddValue fills it and RegOpenKeyExA hands out handles that hold a path, not a
// pointer into the map. Queries turn the handle back into its path and look the key up again. One
// mutex guards both the map and the set of open handles, and the public calls take it before they
// use the helpers.
struct Value {
  DWORD type;
  std::vector<BYTE> data;
};

using Key = std::map<std::string, Value>;  // by lower-case value name

struct OpenKey {
  std::string path;
};

std::mutex registryLock;
std::map<std::string, Key> keys;  // by lower-case "root\sub\key"
// Owns the OpenKey objects from RegOpenKeyExA until RegCloseKey deletes them.
std::unordered_set<OpenKey*> openKeys;

std::string Lower(LPCSTR text) {
  std::string lower = text != nullptr ? text : "";
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The path of a predefined root key, or of an open key; empty for neither.
std::string PathOf(HKEY key) {
  const auto root = reinterpret_cast<ULONG_PTR>(key);
  if (root == reinterpret_cast<ULONG_PTR>(HKEY_CLASSES_ROOT)) return "hkey_classes_root";
  if (root == reinterpret_cast<ULONG_PTR>(HKEY_CURRENT_USER)) return "hkey_current_user";
  if (root == reinterpret_cast<ULONG_PTR>(HKEY_LOCAL_MACHINE)) return "hkey_local_machine";
  auto* open = reinterpret_cast<OpenKey*>(key);
  // The pointer is looked up in the set before it is followed, so an unknown or closed handle
  // yields an empty path. The caller must hold registryLock.
  return openKeys.count(open) != 0 ? open->path : std::string();
}

// base followed by the parts of subKey, each after one '\'; separators of
// either kind and repeated ones are accepted.
std::string Join(std::string path, LPCSTR subKey) {
  std::string part;
  // The added separator ends the last part, so no extra step is needed after the loop. With base
  // "hkey_current_user", "Software//Foo\" gives "hkey_current_user\software\foo"; a null subKey
  // gives base itself.
  for (const char c : Lower(subKey) + "\\") {
    if (!kernel::IsSeparator(c)) {
      part += c;
      continue;
    }
    if (!part.empty()) path += "\\" + part;
    part.clear();
  }
  return path;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard guard(registryLock);
  const std::string base = PathOf(key);
  if (base.empty()) return ERROR_INVALID_HANDLE;
  const std::string path = Join(base, subKey);
  // Only full paths given to RegistryAddValue are present: adding "a\b" does not make "a" a key
  // that can be opened.
  if (keys.count(path) == 0) return ERROR_FILE_NOT_FOUND;
  auto* open = new OpenKey{path};
  openKeys.insert(open);
  *result = reinterpret_cast<HKEY>(open);
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard guard(registryLock);
  const std::string path = PathOf(key);
  if (path.empty()) return ERROR_INVALID_HANDLE;
  const auto foundKey = keys.find(path);
  // A handle can outlive its key, because RegistryClear empties the map but leaves open handles in
  // place.
  if (foundKey == keys.end()) return ERROR_FILE_NOT_FOUND;
  const auto found = foundKey->second.find(Lower(valueName));
  if (found == foundKey->second.end()) return ERROR_FILE_NOT_FOUND;
  const Value& value = found->second;
  if (type != nullptr) *type = value.type;
  const auto needed = static_cast<DWORD>(value.data.size());
  if (size == nullptr) return ERROR_SUCCESS;
  const DWORD room = *size;
  *size = needed;
  if (data == nullptr) return ERROR_SUCCESS;
  if (room < needed) return ERROR_MORE_DATA;
  std::copy(value.data.begin(), value.data.end(), data);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  std::lock_guard guard(registryLock);
  auto* open = reinterpret_cast<OpenKey*>(key);
  // Erasing first shows that the pointer is one of the open handles before it is deleted;
  // predefined roots are not in the set.
  if (openKeys.erase(open) == 0) return ERROR_INVALID_HANDLE;
  delete open;
  return ERROR_SUCCESS;
}

void RegistryAddValue(HKEY root, LPCSTR subKey, LPCSTR valueName, DWORD type, const void* data, DWORD size) {
  std::lock_guard guard(registryLock);
  const std::string base = PathOf(root);
  if (base.empty()) return;
  const auto* bytes = static_cast<const BYTE*>(data);
  // Null data stores an empty value whatever size says. An existing value of the same name is
  // replaced.
  const DWORD length = bytes != nullptr ? size : 0;
  keys[Join(base, subKey)][Lower(valueName)] = Value{type, std::vector<BYTE>(bytes, bytes + length)};
}

void RegistryClear() {
  std::lock_guard guard(registryLock);
  keys.clear();
}
