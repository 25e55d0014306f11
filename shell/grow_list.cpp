// Appending, growth and lookup of the growable array.
#include "shell/grow_list.h"

#include <cstdint>
#include <new>

// Packs elements elementSize bytes apart in one owned buffer and moves them with memcpy, so values
// must be plain bytes. Append grows the buffer when it is absent or full, then writes the slot
// just past the last element. At and Holds use the same slot arithmetic, but read a pointer list's
// slot as the pointer itself.
GrowList::GrowList(bool holdsPointers, UINT elementSize)
    : holdsPointers(holdsPointers), elementSize(holdsPointers ? sizeof(void*) : elementSize) {}

GrowList::~GrowList() { delete[] items; }

HRESULT GrowList::Append(const void* item) {
  if (elementSize == 0) return E_FAIL;
  if (items == nullptr || count + 1 > capacity) {
    const HRESULT grown = Grow();
    if (FAILED(grown)) return grown;
  }
  // A pointer list keeps the pointer's own bytes; a value list the pointed-to bytes.
  std::memcpy(Slot(count), holdsPointers ? static_cast<const void*>(&item) : item, elementSize);
  ++count;
  return S_OK;
}

HRESULT GrowList::Grow() {
  const UINT newCapacity = capacity == 0 ? 16 : capacity * 2;
  const auto bytes = static_cast<std::uint64_t>(newCapacity) * elementSize;
  // Doubling 0x80000000 wraps to 0, which the first test catches; the 64-bit product catches a
  // size that SIZE_T cannot hold.
  if (newCapacity < capacity || bytes > SIZE_MAX) return E_OUTOFMEMORY;
  BYTE* grown = new (std::nothrow) BYTE[static_cast<SIZE_T>(bytes)];
  if (grown == nullptr) return E_OUTOFMEMORY;
  if (items != nullptr) std::memcpy(grown, items, static_cast<SIZE_T>(count) * elementSize);
  // The old buffer goes only after the copy, so a failed allocation leaves the list as it was.
  delete[] items;
  items = grown;
  capacity = newCapacity;
  return S_OK;
}

void* GrowList::At(UINT index) const {
  if (!holdsPointers) return Slot(index);
  void* stored = nullptr;
  std::memcpy(&stored, Slot(index), sizeof stored);
  return stored;
}

bool GrowList::Holds(const void* item) const {
  for (UINT i = 0; i < count; ++i) {
    const bool equal = holdsPointers ? At(i) == item : std::memcmp(Slot(i), item, elementSize) == 0;
    if (equal) return true;
  }
  return false;
}
