// Reference counting shared by every COM object of the platform layer: an
// object starts with one reference held by whoever created it and deletes
// itself when the last one is released.
#pragma once

#include <atomic>

#include "win_types.h"

// Implements IUnknown for an object exposing Interface; the object names
// the identifiers it answers besides IID_IUnknown in ImplementsInterface.
template <class Interface>
class ComObject : public Interface {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG AddRef() override { return ++references_; }

  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || ImplementsInterface(riid)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  ULONG ReferenceCount() const { return references_; }

 protected:
  ~ComObject() override = default;

  // Objects answer their own interface identifiers here.
  virtual bool ImplementsInterface(REFIID) const { return false; }

 private:
  std::atomic<ULONG> references_{1};
};

// Releases a COM pointer once and clears it.
template <class T>
inline void SafeRelease(T*& pointer) {
  if (pointer != nullptr) {
    pointer->Release();
    pointer = nullptr;
  }
}
