// Creating and recording state blocks.
#include "device9.h"
#include "state_block9.h"

namespace d3d9 {

// Routes state changes while a state block records. Between BeginStateBlock and EndStateBlock
// recording_ is set, so Target hands setters the block's values, Recorded gives the set of entries
// to note, and Touch marks nothing, because the device's own state has not changed.
DeviceState& Device9::Target() { return recording_ != nullptr ? recording_->Values() : state_; }

StateSet* Device9::Recorded() { return recording_ != nullptr ? &recording_->Contents() : nullptr; }

void Device9::Touch(unsigned groups) {
  if (recording_ == nullptr) dirty_ |= groups;
}

HRESULT Device9::CreateStateBlock(D3DSTATEBLOCKTYPE type, IDirect3DStateBlock9** block) {
  if (block == nullptr) return D3DERR_INVALIDCALL;
  *block = nullptr;
  StateSet contents;
  if (recording_ != nullptr || !StateSetOfType(type, state_, &contents)) return D3DERR_INVALIDCALL;
  *block = StateBlock9::CaptureNow(this, contents);
  return D3D_OK;
}

HRESULT Device9::BeginStateBlock() {
  if (recording_ != nullptr) return D3DERR_INVALIDCALL;
  recording_ = StateBlock9::Record(this);
  return D3D_OK;
}

HRESULT Device9::EndStateBlock(IDirect3DStateBlock9** block) {
  if (block == nullptr || recording_ == nullptr) return D3DERR_INVALIDCALL;
  *block = recording_;
  // From here on setters write to state_ again.
  recording_ = nullptr;
  return D3D_OK;
}

}  // namespace d3d9
