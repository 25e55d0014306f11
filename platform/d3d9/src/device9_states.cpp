// Render, texture-stage and sampler states. While a state block records,
// Set* calls go into the block only and the device keeps its state.
// Sampler states need no marking: every draw binds its textures with them.
#include "device9.h"
#include "direct3d9.h"
#include "dirty_groups.h"
#include "state_block9.h"

namespace d3d9 {

HRESULT Device9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (!IsRenderState(state)) return D3DERR_INVALIDCALL;
  Target().renderStates[state] = value;
  Touch(DirtyGroupsOfRenderState(state));
  if (StateSet* recorded = Recorded()) recorded->renderStates.set(state);
  return D3D_OK;
}

HRESULT Device9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (value == nullptr || !IsRenderState(state)) return D3DERR_INVALIDCALL;
  *value = state_.renderStates[state];
  return D3D_OK;
}

HRESULT Device9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= kStageCount || !IsTextureStageState(type)) return D3DERR_INVALIDCALL;
  Target().stageStates[stage][type] = value;
  Touch(kDirtyStages);
  if (StateSet* recorded = Recorded()) recorded->stageStates[stage].set(type);
  return D3D_OK;
}

HRESULT Device9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (value == nullptr || stage >= kStageCount || !IsTextureStageState(type)) return D3DERR_INVALIDCALL;
  *value = state_.stageStates[stage][type];
  return D3D_OK;
}

HRESULT Device9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  if (sampler >= kSamplerCount || !IsSamplerState(type)) return D3DERR_INVALIDCALL;
  Target().samplerStates[sampler][type] = value;
  if (StateSet* recorded = Recorded()) recorded->samplerStates[sampler].set(type);
  return D3D_OK;
}

HRESULT Device9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
  if (value == nullptr || sampler >= kSamplerCount || !IsSamplerState(type)) return D3DERR_INVALIDCALL;
  *value = state_.samplerStates[sampler][type];
  return D3D_OK;
}

HRESULT Device9::SetScissorRect(const RECT* rect) {
  if (rect == nullptr || rect->left > rect->right || rect->top > rect->bottom) return D3DERR_INVALIDCALL;
  Target().scissor = *rect;
  Touch(kDirtyRaster);
  if (StateSet* recorded = Recorded()) recorded->scissor = true;
  return D3D_OK;
}

HRESULT Device9::GetScissorRect(RECT* rect) {
  if (rect == nullptr) return D3DERR_INVALIDCALL;
  *rect = state_.scissor;
  return D3D_OK;
}

// One vertex pipeline serves every kind of processing, so the switch only records the choice.
HRESULT Device9::SetSoftwareVertexProcessing(BOOL software) {
  softwareVertexProcessing_ = software != FALSE;
  return D3D_OK;
}

BOOL Device9::GetSoftwareVertexProcessing() { return softwareVertexProcessing_ ? TRUE : FALSE; }

// Stages whose operation the combiner cannot draw as asked are reported, as a driver would.
HRESULT Device9::ValidateDevice(DWORD* passes) {
  if (passes == nullptr) return D3DERR_INVALIDCALL;
  *passes = 0;
  const DWORD supported = direct3d_->Caps().TextureOpCaps;
  for (UINT stage = 0; stage < kStageCount; ++stage) {
    const DWORD colourOp = state_.stageStates[stage][D3DTSS_COLOROP];
    if (colourOp == D3DTOP_DISABLE) break;
    const DWORD alphaOp = state_.stageStates[stage][D3DTSS_ALPHAOP];
    if (colourOp < D3DTOP_DISABLE || colourOp > 31 || ((1u << (colourOp - 1)) & supported) == 0) {
      return D3DERR_UNSUPPORTEDCOLOROPERATION;
    }
    if (alphaOp < D3DTOP_DISABLE || alphaOp > 31 || ((1u << (alphaOp - 1)) & supported) == 0) {
      return D3DERR_UNSUPPORTEDALPHAOPERATION;
    }
  }
  *passes = 1;
  return D3D_OK;
}

}  // namespace d3d9
