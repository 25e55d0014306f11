// The program's resources: files compiled in by the build and found by type
// and name, as FindResourceA finds them in the program's own module.
#include <strings.h>

#include <cstdlib>

#include "embedded_resources.h"
#include "user_local.h"

namespace {

// Keeps a list of pointers to embedded entries and searches it in order of registration.
// FindResourceA returns the address of the matching entry as the handle, and LoadResource and
// SizeofResource accept a handle only if that address is still found in the list. The loaded
// handle is the data pointer itself, so LockResource just passes it on.
HINSTANCE__* const kProgramModule = reinterpret_cast<HINSTANCE__*>(0x400000);

std::vector<const EmbeddedResource*>& Table() {
  // Built on first use, so entries can be registered while other files' static objects are still
  // being set up.
  static std::vector<const EmbeddedResource*> table;
  return table;
}

// A name or type as asked for: a number or a string.
struct ResourceKey {
  bool numeric;
  WORD id;
  LPCSTR text;
};

ResourceKey KeyFrom(LPCSTR nameOrId) {
  WORD id = 0;
  if (ResourceIdFrom(nameOrId, &id)) return {true, id, nullptr};
  return {false, 0, nameOrId};
}

bool Matches(const ResourceKey& key, const char* stored) {
  const ResourceKey storedKey = KeyFrom(stored);
  // A number never matches a string. An entry stored as "#101" is found by the number 101, but one
  // stored as "101" is found only as text.
  if (key.numeric || storedKey.numeric) return key.numeric == storedKey.numeric && key.id == storedKey.id;
  return strcasecmp(key.text, storedKey.text) == 0;
}

const EmbeddedResource* FromHandle(HRSRC resource) {
  for (const EmbeddedResource* entry : Table()) {
    if (reinterpret_cast<HRSRC>(const_cast<EmbeddedResource*>(entry)) == resource) return entry;
  }
  return nullptr;
}

}  // namespace

bool ResourceIdFrom(LPCSTR nameOrId, WORD* id) {
  // This test must come first: a number passed as a pointer has no text behind it to read.
  if (IS_INTRESOURCE(nameOrId)) {
    *id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(nameOrId));
    return true;
  }
  if (nameOrId[0] != '#') return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(nameOrId + 1, &end, 10);
  // "#", "#12x" and "#70000" are not numbers here, so KeyFrom treats them as plain text names.
  if (end == nameOrId + 1 || *end != '\0' || value > 0xFFFF) return false;
  *id = static_cast<WORD>(value);
  return true;
}

void RegisterEmbeddedResource(const EmbeddedResource* resource) {
  if (resource != nullptr && resource->type != nullptr && resource->name != nullptr && resource->data != nullptr) {
    // Only the pointer is kept, so the entry and what it points to must outlive the table.
    Table().push_back(resource);
  }
}

HMODULE GetModuleHandleA(LPCSTR moduleName) { return moduleName == nullptr ? kProgramModule : nullptr; }

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  // The number 0 passed as a pointer is null as well, so it cannot be looked up this way.
  if (name == nullptr || type == nullptr) return nullptr;
  const ResourceKey nameKey = KeyFrom(name);
  const ResourceKey typeKey = KeyFrom(type);
  for (const EmbeddedResource* entry : Table()) {
    if (Matches(typeKey, entry->type) && Matches(nameKey, entry->name)) {
      return reinterpret_cast<HRSRC>(const_cast<EmbeddedResource*>(entry));
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  const EmbeddedResource* entry = FromHandle(resource);
  return entry != nullptr ? const_cast<BYTE*>(entry->data) : nullptr;
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  const EmbeddedResource* entry = FromHandle(resource);
  return entry != nullptr ? entry->size : 0;
}

// Compiled-in data is never freed.
BOOL FreeResource(HGLOBAL) { return FALSE; }
