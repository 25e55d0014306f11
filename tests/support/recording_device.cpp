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
  MemoryTexture(UINT width, UINT height) : pitch_(width * 2 + 16), bytes_(pitch_ * height, 0xCD) {}
  DWORD SetLOD(DWORD) override { return 0; }
  DWORD GetLOD() override { return 0; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC*) override { return UnexpectedCall(__func__); }
  HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) override { return UnexpectedCall(__func__); }
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD) override {
    if (level != 0 || rect != nullptr) return D3DERR_INVALIDCALL;
    out->Pitch = static_cast<INT>(pitch_);
    out->pBits = bytes_.data();
    return S_OK;
  }
  HRESULT UnlockRect(UINT) override { return S_OK; }
  HRESULT AddDirtyRect(const RECT*) override { return S_OK; }

 private:
  UINT pitch_;
  std::vector<BYTE> bytes_;
};

UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
  return type == D3DPT_TRIANGLESTRIP ? primitives + 2 : primitives * 3;
}

}  // namespace

// States set between BeginStateBlock and EndStateBlock, and their values.
class RecordingBlock final : public ComObject<IDirect3DStateBlock9> {
 public:
  explicit RecordingBlock(RecordingDevice* device) : device_(device) {}
  void Record(const StateKey& key, DWORD value) { values_[key] = value; }
  void RecordTexture(IDirect3DBaseTexture9* texture) {
    hasTexture_ = true;
    texture_ = texture;
  }
  HRESULT GetDevice(IDirect3DDevice9**) override { return UnexpectedCall(__func__); }
  HRESULT Capture() override {
    device_->calls.push_back(__func__);
    for (auto& [key, value] : values_) value = device_->Get(key);
    if (hasTexture_) texture_ = device_->texture;
    return S_OK;
  }
  HRESULT Apply() override {
    device_->calls.push_back(__func__);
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

StateKey Render(D3DRENDERSTATETYPE state) { return {StateKind::Render, 0, state}; }
StateKey Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE state) { return {StateKind::Stage, stage, state}; }
StateKey Sampler(DWORD sampler, D3DSAMPLERSTATETYPE state) { return {StateKind::Sampler, sampler, state}; }

DWORD DeviceState::Get(const StateKey& key) const {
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

int RecordingDevice::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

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

void RecordingDevice::Forget() {
  calls.clear();
  draws.clear();
  clears.clear();
  viewports.clear();
  projections.clear();
  lockFlags.clear();
}

void RecordingDevice::Log(std::string call, std::initializer_list<DWORD> numbers) {
  for (DWORD number : numbers) call += " " + std::to_string(number);
  calls.push_back(std::move(call));
}

void RecordingDevice::Record(D3DPRIMITIVETYPE type, UINT primitives, const BYTE* vertices, UINT vertexStride) {
  RecordedDraw draw{*this, type, primitives, {}, vertexStride};
  if (vertices != nullptr) draw.vertexBytes.assign(vertices, vertices + VertexCount(type, primitives) * vertexStride);
  draws.push_back(std::move(draw));
}

void RecordingDevice::Set(const StateKey& key, DWORD value) {
  if (recording_ != nullptr) {
    recording_->Record(key, value);
  } else {
    states[key] = value;
  }
}

HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* out) {
  Log(__func__);
  *out = caps;
  return S_OK;
}

HRESULT RecordingDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, IDirect3DTexture9** out, HANDLE*) {
  Log(__func__, {width, height, levels, usage, static_cast<DWORD>(format), static_cast<DWORD>(pool)});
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

HRESULT RecordingDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                           IDirect3DIndexBuffer9** out, HANDLE*) {
  Log(__func__, {length, usage, static_cast<DWORD>(format), static_cast<DWORD>(pool)});
  *out = new MemoryIndexBuffer(length);
  return S_OK;
}

HRESULT RecordingDevice::BeginScene() {
  Log(__func__);
  return S_OK;
}

HRESULT RecordingDevice::EndScene() {
  Log(__func__);
  return S_OK;
}

HRESULT RecordingDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float, DWORD) {
  Log(__func__, {count, rects != nullptr, flags, colour});
  RecordedClear clear{{}, flags, colour, viewport};
  if (rects != nullptr) clear.rects.assign(rects, rects + count);
  clears.push_back(clear);
  return S_OK;
}

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  Log(__func__, {static_cast<DWORD>(state)});
  transforms[state] = *matrix;
  if (state == D3DTS_PROJECTION) projections.push_back(*matrix);
  return S_OK;
}

HRESULT RecordingDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  Log(__func__, {static_cast<DWORD>(state)});
  *matrix = Transform(state);
  return S_OK;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* newViewport) {
  Log(__func__, {newViewport->X, newViewport->Y, newViewport->Width, newViewport->Height});
  viewport = *newViewport;
  viewports.push_back(viewport);
  return S_OK;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* out) {
  Log(__func__);
  *out = viewport;
  return S_OK;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %.2f %.2f %.2f %.2f", __func__, material->Diffuse.r, material->Diffuse.g,
                material->Diffuse.b, material->Diffuse.a);
  Log(text);
  return S_OK;
}

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  Log(__func__, {static_cast<DWORD>(state), value});
  Set(Render(state), value);
  return S_OK;
}

HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  Log(__func__, {static_cast<DWORD>(state)});
  *value = RenderState(state);
  return S_OK;
}

HRESULT RecordingDevice::BeginStateBlock() {
  Log(__func__);
  if (recording_ != nullptr) return D3DERR_INVALIDCALL;
  recording_ = new RecordingBlock(this);
  return S_OK;
}

HRESULT RecordingDevice::EndStateBlock(IDirect3DStateBlock9** out) {
  Log(__func__);
  if (recording_ == nullptr) return D3DERR_INVALIDCALL;
  *out = recording_;
  recording_ = nullptr;
  return S_OK;
}

HRESULT RecordingDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* newTexture) {
  Log(__func__, {stage, newTexture != nullptr});
  if (stage != 0) return S_OK;
  if (recording_ != nullptr) {
    recording_->RecordTexture(newTexture);
  } else {
    texture = newTexture;
  }
  return S_OK;
}

HRESULT RecordingDevice::GetTexture(DWORD stage, IDirect3DBaseTexture9** out) {
  Log(__func__, {stage});
  *out = stage == 0 ? texture : nullptr;
  return S_OK;
}

HRESULT RecordingDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
  Log(__func__, {stage, static_cast<DWORD>(state), value});
  Set(Stage(stage, state), value);
  return S_OK;
}

HRESULT RecordingDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD* value) {
  Log(__func__, {stage, static_cast<DWORD>(state)});
  *value = Get(Stage(stage, state));
  return S_OK;
}

HRESULT RecordingDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) {
  Log(__func__, {sampler, static_cast<DWORD>(state), value});
  Set(Sampler(sampler, state), value);
  return S_OK;
}

HRESULT RecordingDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD* value) {
  Log(__func__, {sampler, static_cast<DWORD>(state)});
  *value = Get(Sampler(sampler, state));
  return S_OK;
}

HRESULT RecordingDevice::SetSoftwareVertexProcessing(BOOL on) {
  Log(__func__, {static_cast<DWORD>(on)});
  software = on;
  return S_OK;
}

BOOL RecordingDevice::GetSoftwareVertexProcessing() {
  Log(__func__);
  return software;
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) {
  Log(__func__, {static_cast<DWORD>(type), startVertex, primitives});
  if (stream_ == nullptr) return D3DERR_INVALIDCALL;
  Record(type, primitives, stream_->Data() + startVertex * streamStride_, streamStride_);
  return S_OK;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minVertex, UINT vertices,
                                              UINT startIndex, UINT primitives) {
  Log(__func__, {static_cast<DWORD>(type), static_cast<DWORD>(baseVertex), minVertex, vertices, startIndex, primitives});
  Record(type, primitives, nullptr, streamStride_);
  return S_OK;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT dataStride) {
  Log(__func__, {static_cast<DWORD>(type), primitives, dataStride});
  Record(type, primitives, static_cast<const BYTE*>(data), dataStride);
  return S_OK;
}

HRESULT RecordingDevice::SetFVF(DWORD newFvf) {
  Log(__func__, {newFvf});
  fvf = newFvf;
  return S_OK;
}

HRESULT RecordingDevice::SetPixelShader(IDirect3DPixelShader9* shader) {
  Log(__func__, {shader != nullptr});
  return S_OK;
}

HRESULT RecordingDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT bufferStride) {
  Log(__func__, {stream, buffer != nullptr, offset, bufferStride});
  stream_ = static_cast<MemoryVertexBuffer*>(buffer);
  streamStride_ = bufferStride;
  return S_OK;
}

HRESULT RecordingDevice::SetIndices(IDirect3DIndexBuffer9* indices) {
  Log(__func__, {indices != nullptr});
  return S_OK;
}

}  // namespace karnoby_test
