// The headless font device and its memory resources.
#include "tests/media/font_test_device.h"

#include <cstring>

namespace font_test {

namespace {

// One A4R4G4B4 level whose rows lie further apart than their texels, so
// that writers must follow the pitch.
class MemoryTexture final : public karnoby_test::MemoryResource<IDirect3DTexture9, D3DRTYPE_TEXTURE> {
 public:
  // A size of 256 gives rows of 512 texel bytes and 16 spare ones, a pitch of 528. The 0xCD fill
  // makes a texel nobody wrote read as 0xCDCD instead of a plausible empty one. pitch_ must stay
  // declared before bytes_, whose length is computed from it.
  explicit MemoryTexture(UINT size) : size_(size), pitch_(size * 2 + 16), bytes_(pitch_ * size, 0xCD) {}
  DWORD SetLOD(DWORD) override { return 0; }
  DWORD GetLOD() override { return 0; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC*) override { return karnoby_test::UnexpectedCall(__func__); }
  HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) override { return karnoby_test::UnexpectedCall(__func__); }
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD) override {
    // Only the whole of level 0 can be locked. The pointer handed out stays good after the unlock,
    // since bytes_ is never resized.
    if (level != 0 || rect != nullptr) return D3DERR_INVALIDCALL;
    out->Pitch = static_cast<INT>(pitch_);
    out->pBits = bytes_.data();
    return S_OK;
  }
  HRESULT UnlockRect(UINT) override { return S_OK; }
  HRESULT AddDirtyRect(const RECT*) override { return S_OK; }

 private:
  UINT size_;
  UINT pitch_;
  std::vector<BYTE> bytes_;
};

}  // namespace

// States set between BeginStateBlock and EndStateBlock, and their values.
class RecordingBlock final : public ComObject<IDirect3DStateBlock9> {
 public:
  // The block keeps a plain pointer to the device and works on its tables, so the device has to
  // outlive it.
  explicit RecordingBlock(FontTestDevice* device) : device_(device) {}
  // Setting the same state twice while recording keeps the later value.
  void Record(const StateKey& key, DWORD value) { values_[key] = value; }
  void RecordTexture(IDirect3DBaseTexture9* texture) {
    hasTexture_ = true;
    texture_ = texture;
  }
  HRESULT GetDevice(IDirect3DDevice9**) override { return karnoby_test::UnexpectedCall(__func__); }
  HRESULT Capture() override {
    ++device_->captures;
    // Capture refreshes the values of the recorded keys and adds none, so a state that was not set
    // during recording is neither saved here nor restored by Apply. A state the device was never
    // given is captured as 0.
    for (auto& [key, value] : values_) value = device_->Get(key);
    if (hasTexture_) texture_ = device_->texture;
    return S_OK;
  }
  HRESULT Apply() override {
    ++device_->applies;
    // Going through Set counts every restored state in the device's calls; the texture below is
    // written directly and is not counted.
    for (const auto& [key, value] : values_) device_->Set(key, value);
    if (hasTexture_) device_->texture = texture_;
    return S_OK;
  }

 private:
  FontTestDevice* device_;
  StateTable values_;
  bool hasTexture_ = false;
  IDirect3DBaseTexture9* texture_ = nullptr;
};

// The kind comes first in the key, so a render state and a sampler state with the same number stay
// apart. Render states have no stage and use 0.
StateKey Render(D3DRENDERSTATETYPE state) { return {StateKind::Render, 0, state}; }
StateKey Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE state) { return {StateKind::Stage, stage, state}; }
StateKey Sampler(DWORD sampler, D3DSAMPLERSTATETYPE state) { return {StateKind::Sampler, sampler, state}; }

FontTestDevice::FontTestDevice() = default;

// While a block is being recorded the value goes into the block alone and the device's own state
// stays as it was, as in Direct3D. The public setters count their call here, so they must not
// count it again.
void FontTestDevice::Set(const StateKey& key, DWORD value) {
  ++calls;
  if (recording_ != nullptr) {
    recording_->Record(key, value);
  } else {
    states[key] = value;
  }
}

// Looks up without inserting, so reading a state does not add an entry to the table that each draw
// copies. This does not count a call; the public getters do that themselves.
DWORD FontTestDevice::Get(const StateKey& key) const {
  const auto found = states.find(key);
  return found != states.end() ? found->second : 0;
}

HRESULT FontTestDevice::GetDeviceCaps(D3DCAPS9* caps) {
  ++calls;
  *caps = D3DCAPS9{};
  // A test lowers maxTextureWidth to see how the font copes with a smaller limit; the remaining
  // caps are zero.
  caps->MaxTextureWidth = caps->MaxTextureHeight = maxTextureWidth;
  return S_OK;
}

HRESULT FontTestDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                      D3DPOOL pool, IDirect3DTexture9** out, HANDLE*) {
  ++calls;
  // The failure a test asks for is answered before the arguments are looked at, and leaves
  // lastTextureSize alone.
  if (FAILED(textureResult)) return textureResult;
  // The font's texture, and no other, is what this device makes.
  if (width != height || levels != 1 || usage != 0 || format != D3DFMT_A4R4G4B4 || pool != D3DPOOL_MANAGED) {
    return D3DERR_INVALIDCALL;
  }
  lastTextureSize = width;
  *out = new MemoryTexture(width);
  return S_OK;
}

HRESULT FontTestDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD bufferFvf, D3DPOOL pool,
                                           IDirect3DVertexBuffer9** out, HANDLE*) {
  ++calls;
  if (FAILED(vertexBufferResult)) return vertexBufferResult;
  // As with the texture, only one kind of buffer is accepted, so a change in how it is requested
  // fails at creation. The new buffer reports the flags of its locks into lockFlags, which ties it
  // to this device's lifetime.
  if (usage != (D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC) || bufferFvf != 0 || pool != D3DPOOL_DEFAULT) {
    return D3DERR_INVALIDCALL;
  }
  *out = new karnoby_test::MemoryVertexBuffer(length, &lockFlags);
  return S_OK;
}

HRESULT FontTestDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  Set(Render(state), value);
  return S_OK;
}

HRESULT FontTestDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  ++calls;
  *value = Get(Render(state));
  return S_OK;
}

HRESULT FontTestDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  Set(Stage(stage, type), value);
  return S_OK;
}

HRESULT FontTestDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  ++calls;
  *value = Get(Stage(stage, type));
  return S_OK;
}

HRESULT FontTestDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  Set(Sampler(sampler, type), value);
  return S_OK;
}

HRESULT FontTestDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
  ++calls;
  *value = Get(Sampler(sampler, type));
  return S_OK;
}

HRESULT FontTestDevice::SetTexture(DWORD, IDirect3DBaseTexture9* newTexture) {
  ++calls;
  // The stage is ignored: there is one texture slot, recorded or set under the same rule as the
  // states.
  if (recording_ != nullptr) {
    recording_->RecordTexture(newTexture);
  } else {
    texture = newTexture;
  }
  return S_OK;
}

HRESULT FontTestDevice::GetTexture(DWORD, IDirect3DBaseTexture9** out) {
  ++calls;
  *out = texture;
  return S_OK;
}

HRESULT FontTestDevice::BeginStateBlock() {
  ++calls;
  // Recordings do not nest; a second begin is refused and the open one goes on.
  if (recording_ != nullptr) return D3DERR_INVALIDCALL;
  recording_ = new RecordingBlock(this);
  return S_OK;
}

HRESULT FontTestDevice::EndStateBlock(IDirect3DStateBlock9** out) {
  ++calls;
  if (recording_ == nullptr) return D3DERR_INVALIDCALL;
  *out = recording_;
  // The caller now holds the block. Clearing the pointer sends later state changes to the device's
  // tables again.
  recording_ = nullptr;
  return S_OK;
}

HRESULT FontTestDevice::GetViewport(D3DVIEWPORT9* out) {
  ++calls;
  *out = viewport;
  return S_OK;
}

HRESULT FontTestDevice::SetFVF(DWORD newFvf) {
  ++calls;
  fvf = newFvf;
  return S_OK;
}

HRESULT FontTestDevice::SetPixelShader(IDirect3DPixelShader9*) {
  ++calls;
  return S_OK;
}

HRESULT FontTestDevice::SetStreamSource(UINT, IDirect3DVertexBuffer9* buffer, UINT, UINT stride) {
  ++calls;
  // DrawPrimitive reads the buffer as ScreenTextVertex, so any other stride is refused. The stream
  // number and offset are ignored.
  if (stride != sizeof(ScreenTextVertex)) return D3DERR_INVALIDCALL;
  stream_ = buffer;
  return S_OK;
}

HRESULT FontTestDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) {
  ++calls;
  if (type != D3DPT_TRIANGLELIST || stream_ == nullptr) return D3DERR_INVALIDCALL;
  // The cast relies on the stream being a buffer this device made in CreateVertexBuffer.
  const auto* first = reinterpret_cast<const ScreenTextVertex*>(static_cast<karnoby_test::MemoryVertexBuffer*>(stream_)->Data());
  // Vertices and states are copied because the font may refill the buffer and change states after
  // the draw. A triangle list takes three vertices per primitive: start 6 with 2 primitives keeps
  // vertices 6 to 11.
  RecordedDraw draw{{first + startVertex, first + startVertex + primitives * 3}, states, texture, fvf};
  draws.push_back(std::move(draw));
  return S_OK;
}

std::vector<WORD> TexelsOf(IDirect3DTexture9* texture, UINT size) {
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return {};
  std::vector<WORD> texels(static_cast<std::size_t>(size) * size);
  for (UINT y = 0; y < size; ++y) {
    // Rows are read a pitch apart and stored without the spare bytes: with size 256, row 2 starts
    // at byte 1056 and lands at texel 512. size has to be the size the texture was made with.
    std::memcpy(&texels[y * size], static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch, size * 2);
  }
  texture->UnlockRect(0);
  return texels;
}

}  // namespace font_test
