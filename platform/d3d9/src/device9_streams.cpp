// What draws read: the vertex format, the stream and index buffers, the
// textures, and the (always fixed-function) shaders.
#include "buffer9.h"
#include "device9.h"
#include "dirty_groups.h"
#include "state_block9.h"
#include "texture9.h"

namespace d3d9 {

namespace {

// Only this device's own objects can be bound; null stays null.
template <class Object, class Interface>
bool OwnObject(Interface* object, Device9* device, Object** outObject) {
  *outObject = nullptr;
  // Null succeeds because it means unbinding. outObject is null after a failure too, so callers
  // must go by the return value.
  if (object == nullptr) return true;
  // The cast gives null for an object of another class behind the same interface. The owner test
  // then refuses objects made by another device.
  auto* own = dynamic_cast<Object*>(object);
  if (own == nullptr || own->Owner() != device) return false;
  *outObject = own;
  return true;
}

}  // namespace

HRESULT Device9::SetFVF(DWORD fvf) {
  VertexLayout layout;
  // The layout is decoded only to prove the code valid; just the number is stored. Zero skips the
  // decoding and is accepted.
  if (fvf != 0 && !DecodeFvf(fvf, &layout)) return D3DERR_INVALIDCALL;
  Target().fvf = fvf;
  if (StateSet* recorded = Recorded()) recorded->fvf = true;
  return D3D_OK;
}

// Reads state_ and not Target(), as the other getters here do: while a block records, the caller
// sees the device's value and not the one just recorded.
HRESULT Device9::GetFVF(DWORD* fvf) {
  if (fvf == nullptr) return D3DERR_INVALIDCALL;
  *fvf = state_.fvf;
  return D3D_OK;
}

// No shader can be made on this device: null (fixed function) is the only one.
HRESULT Device9::SetVertexShader(IDirect3DVertexShader9* shader) {
  return shader == nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::GetVertexShader(IDirect3DVertexShader9** shader) {
  if (shader == nullptr) return D3DERR_INVALIDCALL;
  *shader = nullptr;
  return D3D_OK;
}

HRESULT Device9::SetPixelShader(IDirect3DPixelShader9* shader) {
  return shader == nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::GetPixelShader(IDirect3DPixelShader9** shader) {
  if (shader == nullptr) return D3DERR_INVALIDCALL;
  *shader = nullptr;
  return D3D_OK;
}

HRESULT Device9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
  VertexBuffer9* own = nullptr;
  // Stream 0 is the only one, in step with the MaxStreams of 1 in the device caps.
  if (stream != 0 || !OwnObject(buffer, this, &own)) return D3DERR_INVALIDCALL;
  Target().stream = {own, offset, stride};
  if (StateSet* recorded = Recorded()) {
    recorded->stream = true;
    // Runs after Target() has stored the new buffer in the block. recording_ cannot be null here,
    // since Recorded() returned a set.
    recording_->HoldObjects();
  }
  return D3D_OK;
}

HRESULT Device9::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset, UINT* stride) {
  if (stream != 0 || buffer == nullptr || offset == nullptr || stride == nullptr) return D3DERR_INVALIDCALL;
  *buffer = state_.stream.buffer;
  // By COM's rule the caller receives a reference of its own and must release it. With nothing
  // bound there is nothing to count.
  if (*buffer != nullptr) (*buffer)->AddRef();
  *offset = state_.stream.offset;
  *stride = state_.stream.stride;
  return D3D_OK;
}

HRESULT Device9::SetIndices(IDirect3DIndexBuffer9* buffer) {
  IndexBuffer9* own = nullptr;
  if (!OwnObject(buffer, this, &own)) return D3DERR_INVALIDCALL;
  // Null from OwnObject is stored like any other value and unbinds the index buffer.
  Target().indices = own;
  if (StateSet* recorded = Recorded()) {
    recorded->indices = true;
    recording_->HoldObjects();
  }
  return D3D_OK;
}

HRESULT Device9::GetIndices(IDirect3DIndexBuffer9** buffer) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  *buffer = state_.indices;
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

HRESULT Device9::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
  Texture9* own = nullptr;
  // The limit is the number of samplers, not the kStageCount that bounds texture-stage states.
  if (stage >= kSamplerCount || !OwnObject(texture, this, &own)) return D3DERR_INVALIDCALL;
  Target().textures[stage] = own;
  Touch(kDirtyStages);
  if (StateSet* recorded = Recorded()) {
    recorded->textures.set(stage);
    recording_->HoldObjects();
  }
  return D3D_OK;
}

HRESULT Device9::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
  if (stage >= kSamplerCount || texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = state_.textures[stage];
  // As in GetStreamSource, the caller must release what it gets.
  if (*texture != nullptr) (*texture)->AddRef();
  return D3D_OK;
}

}  // namespace d3d9
