// A recorded set of device states: which ones (the contents) and their values.
// Textures and buffers in it are held, so that applying it never binds a freed object.
#pragma once

#include <com_object.h>
#include <d3d9.h>

#include "device_state.h"

namespace d3d9 {

class Device9;

class StateBlock9 final : public ComObject<IDirect3DStateBlock9> {
 public:
  // An empty block, for recording, or one that captures `contents` from the device now.
  static StateBlock9* Record(Device9* device);
  static StateBlock9* CaptureNow(Device9* device, const StateSet& contents);

  HRESULT GetDevice(IDirect3DDevice9** device) override;
  HRESULT Capture() override;
  HRESULT Apply() override;

  // While recording: the values, and the set of what was recorded.
  DeviceState& Values() { return values_; }
  StateSet& Contents() { return contents_; }
  // Keeps the objects the values point at alive; call after changing values' pointers.
  void HoldObjects();

 protected:
  bool ImplementsInterface(REFIID riid) const override { return riid == IID_IDirect3DStateBlock9; }

 private:
  explicit StateBlock9(Device9* device);
  ~StateBlock9() override;
  void ReleaseObjects();
  void ApplyStates();
  void ApplyBindings();

  Device9* device_;
  DeviceState values_;
  StateSet contents_;
  // What HoldObjects took a reference on.
  Texture9* heldTextures_[kSamplerCount] = {};
  VertexBuffer9* heldStream_ = nullptr;
  IndexBuffer9* heldIndices_ = nullptr;
};

}  // namespace d3d9
