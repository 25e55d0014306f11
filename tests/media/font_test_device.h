// A headless device for the texture font: textures and vertex buffers in
// memory, render, stage and sampler states in tables, state blocks that
// record, capture and apply them, and every draw kept with its vertices and
// the states it was drawn with.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "media/screen_text_vertex.h"
#include "tests/support/device_double.h"

namespace font_test {

enum class StateKind { Render, Stage, Sampler };
// (kind, stage or sampler, state)
using StateKey = std::tuple<StateKind, DWORD, DWORD>;
using StateTable = std::map<StateKey, DWORD>;

StateKey Render(D3DRENDERSTATETYPE state);
StateKey Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE state);
StateKey Sampler(DWORD sampler, D3DSAMPLERSTATETYPE state);

struct RecordedDraw {
  std::vector<ScreenTextVertex> vertices;
  StateTable states;  // every state as it was at the draw
  IDirect3DBaseTexture9* texture;
  DWORD fvf;
};

class FontTestDevice final : public karnoby_test::DeviceDouble {
 public:
  FontTestDevice();

  DWORD maxTextureWidth = 4096;
  HRESULT textureResult = S_OK;       // what CreateTexture answers
  HRESULT vertexBufferResult = S_OK;  // what CreateVertexBuffer answers
  D3DVIEWPORT9 viewport{0, 0, 640, 480, 0.0f, 1.0f};

  StateTable states;
  IDirect3DBaseTexture9* texture = nullptr;
  DWORD fvf = 0;
  std::vector<RecordedDraw> draws;
  std::vector<DWORD> lockFlags;  // of every vertex buffer lock
  int captures = 0;
  int applies = 0;
  int calls = 0;  // every call the device answered
  UINT lastTextureSize = 0;

  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** out, HANDLE*) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** out,
                             HANDLE*) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
  HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* newTexture) override;
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** out) override;
  HRESULT BeginStateBlock() override;
  HRESULT EndStateBlock(IDirect3DStateBlock9** out) override;
  HRESULT GetViewport(D3DVIEWPORT9* out) override;
  HRESULT SetFVF(DWORD newFvf) override;
  HRESULT SetPixelShader(IDirect3DPixelShader9*) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) override;

  // State blocks reach the tables through these.
  void Set(const StateKey& key, DWORD value);
  DWORD Get(const StateKey& key) const;

 private:
  class RecordingBlock* recording_ = nullptr;
  IDirect3DVertexBuffer9* stream_ = nullptr;
};

// The texels of a memory texture the device made, row by row, read through its pitch.
std::vector<WORD> TexelsOf(IDirect3DTexture9* texture, UINT size);

}  // namespace font_test
