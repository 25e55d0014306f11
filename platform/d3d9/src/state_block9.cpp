// Capture copies exactly the contained states from the device; Apply sets
// them back through the device's own Set* calls, so nothing else changes.
#include "state_block9.h"

#include "buffer9.h"
#include "device9.h"
#include "texture9.h"

namespace d3d9 {

namespace {

// Moves the states a block contains between the device and the block's own copy, with contents_
// deciding on both paths what is touched. Capture reads the device's state directly into values_,
// while Apply replays values_ through the device's setters. Pointers in values_ are plain copies;
// the references that keep their objects alive sit in the held fields, which HoldObjects brings
// into line with values_. Whoever changes those pointers must therefore call HoldObjects
// afterwards.
template <class T>
void Hold(T*& held, T* wanted) {
  // The new reference is taken before the old one is dropped. If both are the same object with one
  // reference left, the count goes 1, 2, 1; the other order would reach 0 and destroy it.
  if (wanted != nullptr) wanted->AddRef();
  if (held != nullptr) held->Release();
  held = wanted;
}

void CaptureLights(const DeviceState& device, const StateSet& contents, DeviceState* values) {
  for (DWORD index : contents.lights) {
    // A light the device has no entry for is skipped, so the block keeps whatever it held for that
    // index.
    if (const auto found = device.lights.find(index); found != device.lights.end()) {
      values->lights[index].light = found->second.light;
    }
  }
  for (DWORD index : contents.lightEnables) {
    const auto found = device.lights.find(index);
    const bool enabled = found != device.lights.end() && found->second.enabled;
    // The default light goes in only when the index has no slot yet, so a light copied by the
    // first loop survives. In that case the arguments are ignored, which is why enabled is set
    // again below.
    auto [slot, inserted] = values->lights.try_emplace(index, LightSlot{DefaultLight(), enabled});
    slot->second.enabled = enabled;
  }
}

}  // namespace

StateBlock9::StateBlock9(Device9* device) : device_(device) {
  device_->AddRef();
  device_->AttachStateBlock();
  SetDefaultState(&values_, false, 0, 0);
}

StateBlock9::~StateBlock9() {
  // Objects go first: dropping the last reference on a texture runs its destructor, which still
  // calls into the device. The block's own device reference goes last, since the device may be
  // destroyed with it.
  ReleaseObjects();
  device_->DetachStateBlock();
  device_->Release();
}

StateBlock9* StateBlock9::Record(Device9* device) { return new StateBlock9(device); }

StateBlock9* StateBlock9::CaptureNow(Device9* device, const StateSet& contents) {
  auto* block = new StateBlock9(device);
  // Must be set before Capture, which copies only what contents_ names.
  block->contents_ = contents;
  block->Capture();
  return block;
}

HRESULT StateBlock9::GetDevice(IDirect3DDevice9** device) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  device_->AddRef();
  *device = device_;
  return D3D_OK;
}

HRESULT StateBlock9::Capture() {
  const DeviceState& device = device_->State();
  for (DWORD s = 0; s < D3DRS_STATE_COUNT; ++s) {
    if (contents_.renderStates[s]) values_.renderStates[s] = device.renderStates[s];
  }
  for (UINT stage = 0; stage < kStageCount; ++stage) {
    for (DWORD t = 0; t < D3DTSS_STATE_COUNT; ++t) {
      if (contents_.stageStates[stage][t]) values_.stageStates[stage][t] = device.stageStates[stage][t];
    }
  }
  for (UINT sampler = 0; sampler < kSamplerCount; ++sampler) {
    for (DWORD t = 0; t < D3DSAMP_STATE_COUNT; ++t) {
      if (contents_.samplerStates[sampler][t]) values_.samplerStates[sampler][t] = device.samplerStates[sampler][t];
    }
    if (contents_.textures[sampler]) values_.textures[sampler] = device.textures[sampler];
  }
  for (UINT slot = 0; slot < kTransformSlotCount; ++slot) {
    if (contents_.transforms[slot]) values_.transforms[slot] = device.transforms[slot];
  }
  CaptureLights(device, contents_, &values_);
  if (contents_.viewport) values_.viewport = device.viewport;
  if (contents_.material) values_.material = device.material;
  if (contents_.fvf) values_.fvf = device.fvf;
  if (contents_.stream) values_.stream = device.stream;
  if (contents_.indices) values_.indices = device.indices;
  if (contents_.scissor) values_.scissor = device.scissor;
  // Runs once all pointers are copied, because it reads them from values_. Objects from an earlier
  // capture are let go here.
  HoldObjects();
  return D3D_OK;
}

HRESULT StateBlock9::Apply() {
  ApplyStates();
  ApplyBindings();
  return D3D_OK;
}

void StateBlock9::ApplyStates() {
  for (DWORD s = 0; s < D3DRS_STATE_COUNT; ++s) {
    if (contents_.renderStates[s]) device_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s), values_.renderStates[s]);
  }
  for (DWORD stage = 0; stage < kStageCount; ++stage) {
    for (DWORD t = 0; t < D3DTSS_STATE_COUNT; ++t) {
      if (!contents_.stageStates[stage][t]) continue;
      device_->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(t), values_.stageStates[stage][t]);
    }
  }
  for (DWORD sampler = 0; sampler < kSamplerCount; ++sampler) {
    for (DWORD t = 0; t < D3DSAMP_STATE_COUNT; ++t) {
      if (!contents_.samplerStates[sampler][t]) continue;
      device_->SetSamplerState(sampler, static_cast<D3DSAMPLERSTATETYPE>(t), values_.samplerStates[sampler][t]);
    }
  }
  for (UINT slot = 0; slot < kTransformSlotCount; ++slot) {
    if (contents_.transforms[slot]) device_->SetTransform(TransformOfSlot(slot), &values_.transforms[slot]);
  }
  for (DWORD index : contents_.lights) {
    // A light that was unknown to the device at capture has no value here, and the device's light
    // is left alone.
    if (const auto found = values_.lights.find(index); found != values_.lights.end()) {
      device_->SetLight(index, &found->second.light);
    }
  }
  // Indexing would add a slot for a missing index, but CaptureLights has already made one for each
  // enable it captured.
  for (DWORD index : contents_.lightEnables) device_->LightEnable(index, values_.lights[index].enabled);
  if (contents_.viewport) device_->SetViewport(&values_.viewport);
  if (contents_.material) device_->SetMaterial(&values_.material);
  if (contents_.scissor) device_->SetScissorRect(&values_.scissor);
}

void StateBlock9::ApplyBindings() {
  for (DWORD sampler = 0; sampler < kSamplerCount; ++sampler) {
    if (contents_.textures[sampler]) device_->SetTexture(sampler, values_.textures[sampler]);
  }
  if (contents_.fvf) device_->SetFVF(values_.fvf);
  if (contents_.stream) {
    device_->SetStreamSource(0, values_.stream.buffer, values_.stream.offset, values_.stream.stride);
  }
  if (contents_.indices) device_->SetIndices(values_.indices);
}

void StateBlock9::HoldObjects() {
  for (UINT sampler = 0; sampler < kSamplerCount; ++sampler) {
    // A sampler outside the contents wants null, which releases anything held for it. Calling this
    // again with unchanged pointers leaves the counts as they were.
    Hold(heldTextures_[sampler], contents_.textures[sampler] ? values_.textures[sampler] : nullptr);
  }
  Hold(heldStream_, contents_.stream ? values_.stream.buffer : nullptr);
  Hold(heldIndices_, contents_.indices ? values_.indices : nullptr);
}

void StateBlock9::ReleaseObjects() {
  // The cast is needed because T cannot be deduced from a bare nullptr. The pointers in values_
  // are not cleared, so the block must not be applied after this.
  for (Texture9*& texture : heldTextures_) Hold(texture, static_cast<Texture9*>(nullptr));
  Hold(heldStream_, static_cast<VertexBuffer9*>(nullptr));
  Hold(heldIndices_, static_cast<IndexBuffer9*>(nullptr));
}

}  // namespace d3d9
