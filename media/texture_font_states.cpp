// The states the texture font prints with, recorded into a state block.
#include "media/texture_font.h"

#include <iterator>

namespace {

// Keeps the font's fixed states as a table and plays them through the device while it is
// recording, so they land in a state block and not on the device. RestoreVolatileObjects records
// the same list twice, because a state missing from the saved block would not be put back after
// printing. The texture and the depth test come from the font object, so they are recorded outside
// the table.
enum class StateKind { Render, Stage, Sampler };

// One table row. The state is a plain DWORD because each kind has its own enumeration;
// SetFontState casts it back. Render states ignore the unit.
struct FontState {
  StateKind kind;
  DWORD unit;  // texture stage or sampler
  DWORD state;
  DWORD value;
};

// After D3DRS_ZENABLE, which the creation flags decide. The source blend
// factor is left to the device: the game's fixed state makes it the source alpha.
constexpr FontState kFontStates[] = {
    {StateKind::Render, 0, D3DRS_ALPHABLENDENABLE, TRUE},
    {StateKind::Render, 0, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {StateKind::Render, 0, D3DRS_ALPHATESTENABLE, TRUE},
    {StateKind::Render, 0, D3DRS_ALPHAREF, 0x08},
    {StateKind::Render, 0, D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
    {StateKind::Render, 0, D3DRS_FILLMODE, D3DFILL_SOLID},
    {StateKind::Render, 0, D3DRS_CULLMODE, D3DCULL_CCW},
    {StateKind::Render, 0, D3DRS_STENCILENABLE, FALSE},
    {StateKind::Render, 0, D3DRS_CLIPPING, TRUE},
    {StateKind::Render, 0, D3DRS_CLIPPLANEENABLE, 0},
    {StateKind::Render, 0, D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    {StateKind::Render, 0, D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE},
    {StateKind::Render, 0, D3DRS_FOGENABLE, FALSE},
    {StateKind::Render, 0, D3DRS_COLORWRITEENABLE, 0xF},
    {StateKind::Stage, 0, D3DTSS_COLOROP, D3DTOP_MODULATE},
    {StateKind::Stage, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {StateKind::Stage, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {StateKind::Stage, 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {StateKind::Stage, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
    {StateKind::Stage, 0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {StateKind::Stage, 0, D3DTSS_TEXCOORDINDEX, 0},
    {StateKind::Stage, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {StateKind::Stage, 1, D3DTSS_COLOROP, D3DTOP_DISABLE},
    {StateKind::Stage, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
    {StateKind::Sampler, 0, D3DSAMP_MINFILTER, D3DTEXF_POINT},
    {StateKind::Sampler, 0, D3DSAMP_MAGFILTER, D3DTEXF_POINT},
    {StateKind::Sampler, 0, D3DSAMP_MIPFILTER, D3DTEXF_NONE},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kFontStates) == 27);

void SetFontState(IDirect3DDevice9* device, const FontState& entry) {
  switch (entry.kind) {
    case StateKind::Render:
      device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(entry.state), entry.value);
      break;
    case StateKind::Stage:
      device->SetTextureStageState(entry.unit, static_cast<D3DTEXTURESTAGESTATETYPE>(entry.state), entry.value);
      break;
    case StateKind::Sampler:
      device->SetSamplerState(entry.unit, static_cast<D3DSAMPLERSTATETYPE>(entry.state), entry.value);
      break;
  }
}

}  // namespace

// Needs the device and the finished texture, since the block records the texture pointer current
// at this moment.
HRESULT TextureFont::RecordStates(IDirect3DStateBlock9** block) {
  device->BeginStateBlock();
  device->SetTexture(0, texture);
  device->SetRenderState(D3DRS_ZENABLE, (flags & FontDepthTest) != 0 ? TRUE : FALSE);
  // The alpha test drops empty texels: with an opaque colour, a four-bit alpha of 0 stays 0 and
  // fails against 8, while 1 expands to 17 and passes.
  for (const FontState& entry : kFontStates) SetFontState(device, entry);
  // The caller owns the returned block, which ReleaseVolatileObjects releases.
  return device->EndStateBlock(block);
}
