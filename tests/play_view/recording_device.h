// A device without a window that keeps the states, transforms, viewports and
// clears it is given and records every user-memory draw with the states it
// was made under, so the play view's passes can be checked headless.
#pragma once

#include <d3dx9_math.h>

#include <vector>

#include "media/quad_vertex.h"
#include "tests/support/device_double.h"

namespace play_view_test {

// One DrawPrimitiveUP call of quad vertices.
struct RecordedDraw {
  D3DPRIMITIVETYPE type;
  UINT primitives;
  std::vector<QuadVertex> vertices;
  D3DXMATRIX world;
  D3DXMATRIX view;
  IDirect3DBaseTexture9* texture;
  DWORD zWrite;
  DWORD zFunc;
  DWORD destBlend;
  DWORD fog;
  DWORD alphaRef;
  DWORD fvf;
};

struct RecordedClear {
  std::vector<D3DRECT> rects;
  DWORD flags;
  D3DCOLOR colour;
  D3DVIEWPORT9 viewport;  // the viewport a clear without rectangles fills
};

class RecordingDevice final : public karnoby_test::DeviceDouble {
 public:
  RecordingDevice();

  DWORD RenderState(D3DRENDERSTATETYPE state) const { return renderStates[state]; }
  const D3DXMATRIX& Transform(D3DTRANSFORMSTATETYPE state) const { return transforms[state]; }
  // The draws of one primitive type.
  std::vector<RecordedDraw> DrawsOf(D3DPRIMITIVETYPE type) const;
  void Forget();

  std::vector<RecordedDraw> draws;
  std::vector<RecordedClear> clears;
  std::vector<D3DVIEWPORT9> viewports;
  std::vector<D3DMATRIX> projections;
  D3DMATERIAL9 material{};

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
  HRESULT SetMaterial(const D3DMATERIAL9* newMaterial) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* newTexture) override;
  HRESULT SetFVF(DWORD newFvf) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT stride) override;

  HRESULT BeginScene() override { return S_OK; }
  HRESULT EndScene() override { return S_OK; }

 private:
  static constexpr int TransformSlots = 260;
  static constexpr int RenderStateSlots = 256;

  D3DXMATRIX transforms[TransformSlots];
  DWORD renderStates[RenderStateSlots] = {};
  D3DVIEWPORT9 viewport{};
  IDirect3DBaseTexture9* texture = nullptr;
  DWORD fvf = 0;
};

}  // namespace play_view_test
