// What every device resource shares: a reference on its device (so that the
// device outlives it, and its Release reports it), its pool and usage.
#pragma once

#include <com_object.h>
#include <d3d9.h>

#include <utility>

#include "device9.h"

namespace d3d9 {

template <class Interface>
class Resource : public ComObject<Interface> {
 public:
  Device9* Owner() const { return device_; }
  D3DPOOL Pool() const { return pool_; }
  DWORD Usage() const { return usage_; }

  HRESULT GetDevice(IDirect3DDevice9** outDevice) override {
    if (outDevice == nullptr) return D3DERR_INVALIDCALL;
    device_->AddRef();
    *outDevice = device_;
    return D3D_OK;
  }
  DWORD SetPriority(DWORD priority) override { return std::exchange(priority_, priority); }
  DWORD GetPriority() override { return priority_; }
  // Resources are always resident; there is nothing to load ahead.
  void PreLoad() override {}

 protected:
  Resource(Device9* device, D3DPOOL pool, DWORD usage) : device_(device), pool_(pool), usage_(usage) {
    device_->AttachResource(pool_);
  }
  ~Resource() override { device_->DetachResource(pool_); }

 private:
  Device9* device_;
  D3DPOOL pool_;
  DWORD usage_;
  DWORD priority_ = 0;
};

}  // namespace d3d9
