// The recording device, its memory textures and its state blocks.
#include "tests/support/recording_device.h"

#include <algorithm>
#include <cstdio>

namespace karnoby_test {

namespace {

// One A4R4G4B4 level whose rows lie further apart than their texels, so
// that writers must follow the pitch.
class MemoryTexture final : public MemoryResource<IDirect3DTexture9, D3DRTYPE_TEXTURE> {
 public:
  // A row takes two bytes per texel plus a 16-byte gap, so rows of 4 texels start 24 bytes apart.
  // Every byte begins as 0xCD, gap included. pitch_ has to stay declared ahead of bytes_, because
  // members are initialised in declaration order and the buffer size is taken from it.
  MemoryTexture(UINT width, UINT height) : pitch_(width * 2 + 16), bytes_(pitch_ * height, 0xCD) {}
  DWORD SetLOD(DWORD) override { return 0; }
  DWORD GetLOD() override { return 0; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC*) override { return UnexpectedCall(__func__); }
  HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) override { return UnexpectedCall(__func__); }
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD) override {
    // Only a lock of the whole of level 0 is answered; any other leaves `out` untouched.
    if (level != 0 || rect != nullptr) return D3DERR_INVALIDCALL;
    out->Pitch = static_cast<INT>(pitch_);
    // The caller gets the storage itself, so what it writes needs no copying back in UnlockRect.
    // The vector is never resized, which keeps the pointer good for the texture's lifetime.
    out->pBits = bytes_.data();
    return S_OK;
  }
  HRESULT UnlockRect(UINT) override { return S_OK; }
  HRESULT AddDirtyRect(const RECT*) override { return S_OK; }

 private:
  UINT pitch_;
  std::vector<BYTE> bytes_;
};

// In a strip each triangle after the first adds one vertex, so 2 primitives use 4; any other type
// is counted as separate triangles, 2 primitives using 6.
UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
  return type == D3DPT_TRIANGLESTRIP ? primitives + 2 : primitives * 3;
}

}  // namespace

// States set between BeginStateBlock and EndStateBlock, and their values.
class RecordingBlock final : public ComObject<IDirect3DStateBlock9> {
 public:
  // The device is held by plain pointer and must outlive the block, since Capture and Apply both
  // go through it.
  explicit RecordingBlock(RecordingDevice* device) : device_(device) {}
  // The keys recorded here fix which states the block covers for good; setting one twice keeps the
  // later value.
  void Record(const StateKey& key, DWORD value) { values_[key] = value; }
  void RecordTexture(IDirect3DBaseTexture9* texture) {
    // Kept apart from the pointer because null is a texture setting too: a block that recorded
    // null unbinds the texture on Apply, while one that recorded nothing leaves it alone.
    hasTexture_ = true;
    texture_ = texture;
  }
  HRESULT GetDevice(IDirect3DDevice9**) override { return UnexpectedCall(__func__); }
  HRESULT Capture() override {
    device_->calls.push_back(__func__);
    // Refreshes the values of the recorded keys and adds none; a state the device was never given
    // is captured as 0.
    for (auto& [key, value] : values_) value = device_->Get(key);
    if (hasTexture_) texture_ = device_->texture;
    return S_OK;
  }
  HRESULT Apply() override {
    device_->calls.push_back(__func__);
    // Going through Set rather than SetRenderState and its siblings keeps the log to a single
    // "Apply" line.
    for (const auto& [key, value] : values_) device_->Set(key, value);
    if (hasTexture_) device_->texture = texture_;
    return S_OK;
  }

 private:
  RecordingDevice* device_;
  StateTable values_;
  bool hasTexture_ = false;
  IDirect3DBaseTexture9* texture_ = nullptr;
};

// The kind leads the key so that a render state and a sampler state with the same number stay
// separate entries. Render states have no stage and always use 0 there.
StateKey Render(D3DRENDERSTATETYPE state) { return {StateKind::Render, 0, state}; }
StateKey Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE state) { return {StateKind::Stage, stage, state}; }
StateKey Sampler(DWORD sampler, D3DSAMPLERSTATETYPE state) { return {StateKind::Sampler, sampler, state}; }

DWORD DeviceState::Get(const StateKey& key) const {
  // A lookup with find adds no entry, so reading a state never changes the table that draws copy.
  // The result cannot tell a state set to 0 from one never set.
  const auto found = states.find(key);
  return found != states.end() ? found->second : 0;
}

D3DMATRIX DeviceState::Transform(D3DTRANSFORMSTATETYPE state) const {
  const auto found = transforms.find(state);
  if (found != transforms.end()) return found->second;
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
  return identity;
}

RecordingDevice::RecordingDevice() {
  caps.MaxTextureWidth = caps.MaxTextureHeight = 4096;
  caps.MaxVertexBlendMatrices = 4;
}

// Compares whole lines, numbers included: "SetTexture 0 0" does not count "SetTexture 0 1", and a
// bare name counts only calls logged without numbers, such as "BeginStateBlock".
int RecordingDevice::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// The space after the name keeps "SetTexture" from also finding "SetTextureStageState 0 1 4"; the
// equality covers calls logged without numbers.
std::vector<std::string> RecordingDevice::CallsOf(const std::string& name) const {
  std::vector<std::string> found;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
               [&](const std::string& call) { return call == name || call.starts_with(name + " "); });
  return found;
}

std::vector<RecordedDraw> RecordingDevice::DrawsOf(D3DPRIMITIVETYPE type) const {
  std::vector<RecordedDraw> found;
  std::copy_if(draws.begin(), draws.end(), std::back_inserter(found),
               [&](const RecordedDraw& draw) { return draw.type == type; });
  return found;
}

// A block still being recorded and the bound vertex buffer are kept as well, so a test can drop
// its set-up calls and look only at what follows.
void RecordingDevice::Forget() {
  calls.clear();
  draws.clear();
  clears.clear();
  viewports.clear();
  projections.clear();
  lockFlags.clear();
}

HRESULT RecordingDevice::Log(std::string call, std::initializer_list<DWORD> numbers) {
  // Numbers are written as unsigned decimals, so a base vertex of -1 reads "4294967295".
  for (DWORD number : numbers) call += " " + std::to_string(number);
  calls.push_back(std::move(call));
  return S_OK;
}

void RecordingDevice::Record(D3DPRIMITIVETYPE type, UINT primitives, const BYTE* vertices, UINT vertexStride) {
  // Only the DeviceState part of *this is copied, which freezes the state at this draw; later
  // changes to the device do not reach it.
  RecordedDraw draw{*this, type, primitives, {}, vertexStride};
  // The bytes are copied because the caller may reuse its memory once the draw returns. It must
  // supply them all: a strip of 2 triangles at a stride of 20 reads 4 * 20 = 80 bytes.
  if (vertices != nullptr) draw.vertexBytes.assign(vertices, vertices + VertexCount(type, primitives) * vertexStride);
  draws.push_back(std::move(draw));
}

void RecordingDevice::Set(const StateKey& key, DWORD value) {
  // While a block is being recorded the device's own table stays as it was, so Get keeps returning
  // the old value until the block is applied.
  if (recording_ != nullptr) {
    recording_->Record(key, value);
  } else {
    states[key] = value;
  }
}

HRESULT RecordingDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, IDirect3DTexture9** out, HANDLE*) {
  // Logged ahead of the checks, so refused attempts are counted too.
  Log(__func__, {width, height, levels, usage, static_cast<DWORD>(format), static_cast<DWORD>(pool)});
  // A test puts a failure code in textureResult to drive its caller's error path; `out` is then
  // not written.
  if (FAILED(textureResult)) return textureResult;
  // The one kind a memory texture holds.
  if (levels != 1 || format != D3DFMT_A4R4G4B4) return D3DERR_INVALIDCALL;
  *out = new MemoryTexture(width, height);
  return S_OK;
}

HRESULT RecordingDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD bufferFvf, D3DPOOL pool,
                                            IDirect3DVertexBuffer9** out, HANDLE*) {
  Log(__func__, {length, usage, bufferFvf, static_cast<DWORD>(pool)});
  if (FAILED(vertexBufferResult)) return vertexBufferResult;
  *out = new MemoryVertexBuffer(length, &lockFlags);
  return S_OK;
}

HRESULT RecordingDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float, DWORD) {
  RecordedClear clear{{}, flags, colour, viewport};
  // The rectangles are copied since the caller's array need not outlive the call; without an
  // array, `count` is ignored.
  if (rects != nullptr) clear.rects.assign(rects, rects + count);
  clears.push_back(clear);
  return Log(__func__, {count, rects != nullptr, flags, colour});
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material) {
  char text[64];
  // Two fixed decimals make the line comparable as text, whatever rounding noise the colour
  // carries below that.
  std::snprintf(text, sizeof text, "%s %.2f %.2f %.2f %.2f", __func__, material->Diffuse.r, material->Diffuse.g,
                material->Diffuse.b, material->Diffuse.a);
  return Log(text);
}

HRESULT RecordingDevice::BeginStateBlock() {
  Log(__func__);
  // Recordings do not nest: a second begin fails and leaves the first one open.
  if (recording_ != nullptr) return D3DERR_INVALIDCALL;
  recording_ = new RecordingBlock(this);
  return S_OK;
}

HRESULT RecordingDevice::EndStateBlock(IDirect3DStateBlock9** out) {
  Log(__func__);
  if (recording_ == nullptr) return D3DERR_INVALIDCALL;
  *out = recording_;
  // From here on states go to the device again, and the finished block is reached only through the
  // caller's pointer.
  recording_ = nullptr;
  return S_OK;
}

HRESULT RecordingDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* newTexture) {
  // DeviceState has room for the texture of stage 0 alone; other stages show up only in the call
  // log.
  if (stage == 0 && recording_ != nullptr) {
    recording_->RecordTexture(newTexture);
  } else if (stage == 0) {
    texture = newTexture;
  }
  return Log(__func__, {stage, newTexture != nullptr});
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) {
  Log(__func__, {static_cast<DWORD>(type), startVertex, primitives});
  if (stream_ == nullptr) return D3DERR_INVALIDCALL;
  // The start is counted in vertices, so vertex 4 at a stride of 20 begins at byte 80. The buffer
  // is read at the time of the draw, so refilling it later leaves this record intact.
  Record(type, primitives, stream_->Data() + startVertex * streamStride_, streamStride_);
  return S_OK;
}

}  // namespace karnoby_test
