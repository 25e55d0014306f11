// A growable array of fixed-size values or of pointers, behind every list
// of the device catalogue. Capacity 16 at first, then doubling.
#pragma once

#include <windows.h>

class GrowList {
 public:
  // A pointer list stores pointers it does not own, whatever elementSize says;
  // a value list stores copies of elementSize bytes.
  GrowList(bool holdsPointers, UINT elementSize);
  GrowList(const GrowList&) = delete;
  GrowList& operator=(const GrowList&) = delete;
  ~GrowList();

  // A pointer list stores item itself; a value list copies the bytes at item.
  // E_FAIL for a value size of 0, E_OUTOFMEMORY when the buffer cannot grow;
  // the list keeps its elements either way.
  HRESULT Append(const void* item);
  // The stored pointer, or the address of the stored value. index < Size().
  void* At(UINT index) const;
  UINT Size() const { return count; }
  UINT Capacity() const { return capacity; }
  // Empties the list and keeps its buffer.
  void Clear() { count = 0; }
  // Whether an element equals item (the pointer, or the bytes at item).
  bool Holds(const void* item) const;

 private:
  BYTE* Slot(UINT index) const { return items + static_cast<SIZE_T>(index) * elementSize; }
  HRESULT Grow();

  bool holdsPointers;
  BYTE* items = nullptr;
  UINT elementSize;
  UINT count = 0;
  UINT capacity = 0;
};
