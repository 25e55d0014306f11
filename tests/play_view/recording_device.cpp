// The recording device.
#include "tests/play_view/recording_device.h"

namespace play_view_test {

// Setters overwrite one current value per state, and some also append to a history, while
// DrawPrimitiveUP copies the current values into its record, so a state set later leaves earlier
// records as they were. Transforms and render states sit in arrays indexed directly by the
// Direct3D enum value, which is why their setters and getters check the range first. The
// constructor gives the transforms and a few render states their starting values; the other render
// states start at zero.
RecordingDevice::RecordingDevice() {
  for (D3DXMATRIX& transform : transforms) D3DXMatrixIdentity(&transform);
  // The defaults the play view relies on where it does not set a state itself.
  renderStates[D3DRS_ZWRITEENABLE] = TRUE;
  renderStates[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  renderStates[D3DRS_DESTBLEND] = D3DBLEND_INVSRCALPHA;
  renderStates[D3DRS_ALPHAREF] = 16;
}

std::vector<RecordedDraw> RecordingDevice::DrawsOf(D3DPRIMITIVETYPE type) const {
  std::vector<RecordedDraw> found;
  for (const RecordedDraw& draw : draws) {
    if (draw.type == type) found.push_back(draw);
  }
  return found;
}

// Empties the histories but keeps the current states, so the next draw is still recorded under
// whatever was set before.
void RecordingDevice::Forget() {
  draws.clear();
  clears.clear();
  viewports.clear();
  projections.clear();
}

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  // D3DTS_WORLD has the value 256, so the world matrix still fits in the 260 slots.
  if (state < 0 || state >= TransformSlots || matrix == nullptr) return D3DERR_INVALIDCALL;
  transforms[state] = *matrix;
  if (state == D3DTS_PROJECTION) projections.push_back(*matrix);
  return S_OK;
}

HRESULT RecordingDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  if (state < 0 || state >= TransformSlots || matrix == nullptr) return D3DERR_INVALIDCALL;
  *matrix = transforms[state];
  return S_OK;
}

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state < 0 || state >= RenderStateSlots) return D3DERR_INVALIDCALL;
  renderStates[state] = value;
  return S_OK;
}

HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state < 0 || state >= RenderStateSlots || value == nullptr) return D3DERR_INVALIDCALL;
  *value = renderStates[state];
  return S_OK;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* newViewport) {
  viewport = *newViewport;
  viewports.push_back(viewport);
  return S_OK;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* out) {
  *out = viewport;
  return S_OK;
}

HRESULT RecordingDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float, DWORD) {
  RecordedClear clear{{}, flags, colour, viewport};
  if (rects != nullptr) clear.rects.assign(rects, rects + count);
  clears.push_back(clear);
  return S_OK;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* newMaterial) {
  material = *newMaterial;
  return S_OK;
}

HRESULT RecordingDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* newTexture) {
  // Other stages are accepted and dropped, because a recorded draw holds one texture.
  if (stage == 0) texture = newTexture;
  return S_OK;
}

HRESULT RecordingDevice::SetFVF(DWORD newFvf) {
  fvf = newFvf;
  return S_OK;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data, UINT stride) {
  // The data is read as QuadVertex below, so any other stride is refused before anything is
  // recorded.
  if (stride != sizeof(QuadVertex)) return D3DERR_INVALIDCALL;
  // A strip of 2 triangles has 2 + 2 = 4 vertices and a list of 2 has 2 * 3 = 6; every type but a
  // strip is counted as a list.
  const UINT vertexCount = type == D3DPT_TRIANGLESTRIP ? primitives + 2 : primitives * 3;
  const auto* vertices = static_cast<const QuadVertex*>(data);
  draws.push_back({type, primitives, std::vector<QuadVertex>(vertices, vertices + vertexCount),
                   transforms[D3DTS_WORLD], transforms[D3DTS_VIEW], texture, renderStates[D3DRS_ZWRITEENABLE],
                   renderStates[D3DRS_ZFUNC], renderStates[D3DRS_DESTBLEND], renderStates[D3DRS_FOGENABLE],
                   renderStates[D3DRS_ALPHAREF], fvf});
  return S_OK;
}

}  // namespace play_view_test
