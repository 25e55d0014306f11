// Transforms, viewport, material and lights.
#include <algorithm>

#include "device9.h"
#include "dirty_groups.h"
#include "matrix_product.h"
#include "state_block9.h"

namespace d3d9 {

namespace {

// Sets and reads transforms, the viewport, the material and lights. A setter checks its arguments,
// writes through Target(), touches the dirty group its value belongs to and, while a state block
// records, notes the entry in Recorded(). Getters read state_ alone. Lights live in a map by index
// in which SetLight and LightEnable each create a missing slot, so the two may come in either
// order.
bool ValidLight(const D3DLIGHT9& light) {
  if (light.Type != D3DLIGHT_POINT && light.Type != D3DLIGHT_SPOT && light.Type != D3DLIGHT_DIRECTIONAL) return false;
  if (light.Range < 0.0f) return false;
  // A directional or spot light needs a direction to shine along.
  const D3DVECTOR& d = light.Direction;
  // The test is for exact zero and asks for no unit length: 0, 0, 0.001 passes for a spot light,
  // while 0, 0, 0 passes only for a point light.
  return light.Type == D3DLIGHT_POINT || d.x != 0.0f || d.y != 0.0f || d.z != 0.0f;
}

}  // namespace

HRESULT Device9::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  const int slot = TransformSlot(type);
  // A negative slot means the type has no place in the transforms array, so this must come before
  // the indexing.
  if (slot < 0 || matrix == nullptr) return D3DERR_INVALIDCALL;
  Target().transforms[slot] = *matrix;
  Touch(DirtyGroupsOfTransform(static_cast<UINT>(slot)));
  if (StateSet* recorded = Recorded()) recorded->transforms.set(static_cast<size_t>(slot));
  return D3D_OK;
}

HRESULT Device9::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) {
  const int slot = TransformSlot(type);
  if (slot < 0 || matrix == nullptr) return D3DERR_INVALIDCALL;
  *matrix = state_.transforms[slot];
  return D3D_OK;
}

HRESULT Device9::MultiplyTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  const int slot = TransformSlot(type);
  if (slot < 0 || matrix == nullptr) return D3DERR_INVALIDCALL;
  // The given matrix is the first factor. With Direct3D's row vectors the first factor applies
  // first: a scale by 2 given on top of a translation by 5 takes 1 to 2 and then to 7, not to 12.
  const D3DMATRIX product = Multiply(*matrix, state_.transforms[slot]);
  return SetTransform(type, &product);
}

HRESULT Device9::SetViewport(const D3DVIEWPORT9* viewport) {
  if (viewport == nullptr || viewport->Width == 0 || viewport->Height == 0) return D3DERR_INVALIDCALL;
  // The viewport must lie inside the back buffer.
  if (viewport->X + viewport->Width > backBuffer_.Width() || viewport->Y + viewport->Height > backBuffer_.Height() ||
      viewport->X >= backBuffer_.Width() || viewport->Y >= backBuffer_.Height()) {
    return D3DERR_INVALIDCALL;
  }
  // Keeps 0 <= MinZ <= MaxZ <= 1. Equal values are allowed; a reversed range is not.
  if (viewport->MinZ < 0.0f || viewport->MaxZ > 1.0f || viewport->MinZ > viewport->MaxZ) return D3DERR_INVALIDCALL;
  Target().viewport = *viewport;
  Touch(kDirtyViewport);
  if (StateSet* recorded = Recorded()) recorded->viewport = true;
  return D3D_OK;
}

HRESULT Device9::GetViewport(D3DVIEWPORT9* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport;
  return D3D_OK;
}

HRESULT Device9::SetMaterial(const D3DMATERIAL9* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  Target().material = *material;
  Touch(kDirtyLighting);
  if (StateSet* recorded = Recorded()) recorded->material = true;
  return D3D_OK;
}

HRESULT Device9::GetMaterial(D3DMATERIAL9* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  *material = state_.material;
  return D3D_OK;
}

HRESULT Device9::SetLight(DWORD index, const D3DLIGHT9* light) {
  if (light == nullptr || !ValidLight(*light)) return D3DERR_INVALIDCALL;
  // A new slot starts switched off. try_emplace leaves an existing slot untouched, so the
  // assignment below is what replaces its light, and a light that was on stays on.
  auto [slot, inserted] = Target().lights.try_emplace(index, LightSlot{*light, false});
  slot->second.light = *light;
  Touch(kDirtyView);
  if (StateSet* recorded = Recorded()) recorded->lights.insert(index);
  return D3D_OK;
}

HRESULT Device9::GetLight(DWORD index, D3DLIGHT9* light) {
  const auto found = state_.lights.find(index);
  if (light == nullptr || found == state_.lights.end()) return D3DERR_INVALIDCALL;
  *light = found->second.light;
  return D3D_OK;
}

// Enabling a light never set gives it the default light.
HRESULT Device9::LightEnable(DWORD index, BOOL enable) {
  auto [slot, inserted] = Target().lights.try_emplace(index, LightSlot{DefaultLight(), false});
  slot->second.enabled = enable != FALSE;
  Touch(kDirtyView);
  // Kept apart from the set SetLight fills, so a block can record the switch without the light's
  // values, or the reverse.
  if (StateSet* recorded = Recorded()) recorded->lightEnables.insert(index);
  return D3D_OK;
}

HRESULT Device9::GetLightEnable(DWORD index, BOOL* enable) {
  const auto found = state_.lights.find(index);
  // A slot made by either SetLight or LightEnable is enough; an index neither has used fails.
  if (enable == nullptr || found == state_.lights.end()) return D3DERR_INVALIDCALL;
  *enable = found->second.enabled ? TRUE : FALSE;
  return D3D_OK;
}

}  // namespace d3d9
