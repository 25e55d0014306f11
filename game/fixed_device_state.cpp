// The fixed device state: the material, light, texture stage, sampler,
// render and fog states every scene draws under.
#include "game/fixed_device_state.h"

#include <bit>
#include <iterator>

#include <d3dx9_math.h>

#include "shell/material_light.h"

namespace {

struct RenderStateSetting {
  D3DRENDERSTATETYPE state;
  DWORD value;
};

struct StageStateSetting {
  D3DTEXTURESTAGESTATETYPE state;
  DWORD value;
};

// Lighting comes last, after the light it uses.
constexpr RenderStateSetting kRenderStates[] = {
    {D3DRS_DITHERENABLE, FALSE},
    {D3DRS_SPECULARENABLE, FALSE},
    {D3DRS_COLORVERTEX, FALSE},
    {D3DRS_ZENABLE, TRUE},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_ALPHAREF, 16},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
    {D3DRS_POINTSPRITEENABLE, FALSE},
    {D3DRS_POINTSCALEENABLE, FALSE},
    {D3DRS_AMBIENT, 0xFFFFFFFF},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
};

// The scenes switch fog on and off; its colour and range stay these.
constexpr RenderStateSetting kFogStates[] = {
    {D3DRS_FOGCOLOR, 0xFF2F3737},
    {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
    {D3DRS_FOGSTART, std::bit_cast<DWORD>(500.0f)},
    {D3DRS_FOGEND, std::bit_cast<DWORD>(800.0f)},
};

// Texture times vertex colour, for colour and alpha alike.
constexpr StageStateSetting kStageStates[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
};

void SetRenderStates(IDirect3DDevice9* device, const RenderStateSetting* first, const RenderStateSetting* last) {
  for (const RenderStateSetting* setting = first; setting != last; ++setting) {
    device->SetRenderState(setting->state, setting->value);
  }
}

}  // namespace

void SetFixedDeviceState(IDirect3DDevice9* device, UINT width, UINT height) {
  D3DMATERIAL9 material;
  device->SetMaterial(FillMaterial(&material, 1.0f, 0.0f, 0.0f, 1.0f));
  for (const StageStateSetting& setting : kStageStates) device->SetTextureStageState(0, setting.state, setting.value);
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  SetRenderStates(device, std::begin(kRenderStates), std::end(kRenderStates));
  SetRenderStates(device, std::begin(kFogStates), std::end(kFogStates));
  D3DXMATRIX identity;
  device->SetTransform(D3DTS_WORLD, D3DXMatrixIdentity(&identity));
  // Each scene sets its own viewport and projection when it draws.
  const D3DVIEWPORT9 viewport{0, 0, width, height, 0.0f, 1.0f};
  device->SetViewport(&viewport);
  D3DLIGHT9 light;
  device->SetLight(0, FillLight(&light, D3DLIGHT_DIRECTIONAL, 0.0f, -2.0f, -2.0f));
  device->LightEnable(0, TRUE);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
}
