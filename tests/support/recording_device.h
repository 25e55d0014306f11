// A headless device that keeps what it is set to and records what it is
// asked: every call as a line of text, every draw with the state it was made
// under and its vertices, every clear, viewport and projection. Textures,
// buffers and state blocks live in memory; a call it has no answer for fails
// the test (DeviceDouble).
#pragma once

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/device_double.h"

namespace karnoby_test {

enum class StateKind { Render, Stage, Sampler };
// (kind, stage or sampler, state)
using StateKey = std::tuple<StateKind, DWORD, DWORD>;
using StateTable = std::map<StateKey, DWORD>;

StateKey Render(D3DRENDERSTATETYPE state);
StateKey Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE state);
StateKey Sampler(DWORD sampler, D3DSAMPLERSTATETYPE state);

// What a device is set to.
struct DeviceState {
  StateTable states;  // render, stage and sampler states; 0 where never set
  std::map<D3DTRANSFORMSTATETYPE, D3DMATRIX> transforms;  // identity where never set
  D3DVIEWPORT9 viewport{0, 0, 640, 480, 0.0f, 1.0f};
  IDirect3DBaseTexture9* texture = nullptr;  // of stage 0
  DWORD fvf = 0;
  BOOL software = FALSE;  // software vertex processing

  DWORD Get(const StateKey& key) const;
  DWORD RenderState(D3DRENDERSTATETYPE state) const { return Get(Render(state)); }
  D3DMATRIX Transform(D3DTRANSFORMSTATETYPE state) const;
};

// One draw and the state it was made under. A draw from user memory or from
// a memory vertex buffer keeps its vertices; an indexed draw keeps none.
struct RecordedDraw : DeviceState {
  D3DPRIMITIVETYPE type;
  UINT primitives;
  std::vector<BYTE> vertexBytes;
  UINT stride;

  // The vertices read as Vertex, which must be the size they were drawn with.
  template <class Vertex>
  std::span<const Vertex> Vertices() const {
    EXPECT_EQ(stride, sizeof(Vertex)) << "drawn with another vertex size";
    if (stride != sizeof(Vertex)) return {};
    return {reinterpret_cast<const Vertex*>(vertexBytes.data()), vertexBytes.size() / sizeof(Vertex)};
  }
};

struct RecordedClear {
  std::vector<D3DRECT> rects;
  DWORD flags;
  D3DCOLOR colour;
  D3DVIEWPORT9 viewport;  // the viewport a clear without rectangles fills
};

class RecordingDevice final : public DeviceDouble, public DeviceState {
 public:
  RecordingDevice();

  // What it answers.
  D3DCAPS9 caps{};
  HRESULT textureResult = S_OK;
  HRESULT vertexBufferResult = S_OK;

  // What it was asked. Each call is its name and its numbers, a pointer as 1
  // when given and 0 when null: "SetRenderState 151 1", "SetTexture 0 0",
  // "SetMaterial 1.00 0.00 0.00 1.00" (the diffuse colour); a state block's
  // "Capture" and "Apply" too.
  std::vector<std::string> calls;
  std::vector<RecordedDraw> draws;
  std::vector<RecordedClear> clears;
  std::vector<D3DVIEWPORT9> viewports;  // every one set
  std::vector<D3DMATRIX> projections;   // every one set
  std::vector<DWORD> lockFlags;         // of every vertex buffer lock

  int Count(const std::string& call) const;
  // The calls of one name, e.g. "CreateVertexBuffer".
  std::vector<std::string> CallsOf(const std::string& name) const;
  std::vector<RecordedDraw> DrawsOf(D3DPRIMITIVETYPE type) const;
  // Empties the record; the state stays.
  void Forget();
  // A state as state blocks set it: into the block being recorded, if any.
  void Set(const StateKey& key, DWORD value);

  HRESULT GetDeviceCaps(D3DCAPS9* out) override {
    *out = caps;
    return Log(__func__);
  }
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** out, HANDLE*) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD bufferFvf, D3DPOOL pool, IDirect3DVertexBuffer9** out,
                             HANDLE*) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** out,
                            HANDLE*) override {
    *out = new MemoryIndexBuffer(length);
    return Log(__func__, {length, usage, static_cast<DWORD>(format), static_cast<DWORD>(pool)});
  }
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override {
    transforms[state] = *matrix;
    if (state == D3DTS_PROJECTION) projections.push_back(*matrix);
    return Log(__func__, {static_cast<DWORD>(state)});
  }
  HRESULT SetViewport(const D3DVIEWPORT9* newViewport) override {
    viewports.push_back(viewport = *newViewport);
    return Log(__func__, {viewport.X, viewport.Y, viewport.Width, viewport.Height});
  }
  HRESULT GetViewport(D3DVIEWPORT9* out) override {
    *out = viewport;
    return Log(__func__);
  }
  HRESULT SetMaterial(const D3DMATERIAL9* material) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    Set(Render(state), value);
    return Log(__func__, {static_cast<DWORD>(state), value});
  }
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override {
    Set(Stage(stage, state), value);
    return Log(__func__, {stage, static_cast<DWORD>(state), value});
  }
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) override {
    Set(Sampler(sampler, state), value);
    return Log(__func__, {sampler, static_cast<DWORD>(state), value});
  }
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(IDirect3DStateBlock9** out) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* newTexture) override;
  HRESULT SetSoftwareVertexProcessing(BOOL on) override {
    software = on;
    return Log(__func__, {static_cast<DWORD>(on)});
  }
  HRESULT SetFVF(DWORD newFvf) override {
    fvf = newFvf;
    return Log(__func__, {newFvf});
  }
  HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override { return Log(__func__, {shader != nullptr}); }
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT bufferStride) override {
    stream_ = static_cast<MemoryVertexBuffer*>(buffer);
    streamStride_ = bufferStride;
    return Log(__func__, {stream, buffer != nullptr, offset, bufferStride});
  }
  HRESULT SetIndices(IDirect3DIndexBuffer9* indices) override { return Log(__func__, {indices != nullptr}); }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minVertex, UINT vertices,
                               UINT startIndex, UINT primitives) override {
    Record(type, primitives, nullptr, streamStride_);
    return Log(__func__, {static_cast<DWORD>(type), static_cast<DWORD>(baseVertex), minVertex, vertices, startIndex,
                          primitives});
  }
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT dataStride) override {
    Record(type, primitives, static_cast<const BYTE*>(data), dataStride);
    return Log(__func__, {static_cast<DWORD>(type), primitives, dataStride});
  }

 private:
  // Answers S_OK.
  HRESULT Log(std::string call, std::initializer_list<DWORD> numbers = {});
  void Record(D3DPRIMITIVETYPE type, UINT primitives, const BYTE* vertices, UINT vertexStride);

  class RecordingBlock* recording_ = nullptr;
  MemoryVertexBuffer* stream_ = nullptr;
  UINT streamStride_ = 0;
};

}  // namespace karnoby_test
