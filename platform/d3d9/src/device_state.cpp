// Default device state and the state tables behind validation and state blocks.
#include "device_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

namespace d3d9 {

namespace {

// Builds the default state of a device and answers which states exist and which of them a state
// block takes. The table kRenderStates drives three things: SetDefaultState copies its values,
// kKnownRenderStates turns it into a validity look-up, and AddRenderStates filters it by group.
// Stage and sampler states have no table: their defaults are written out below, and
// IsTextureStageState and IsSamplerState decide which types StateSetOfType may record.
// TransformSlot and TransformOfSlot map between Direct3D's sparse transform numbers and the dense
// array in DeviceState.
constexpr DWORD kOne = 0x3F800000;        // 1.0f
constexpr DWORD kSixtyFour = 0x42800000;  // 64.0f

// A state missing from this table is refused by IsRenderState, starts at zero and enters no state
// block. Float states must be given as bit patterns, so a fog end of 1.0 is kOne and not the
// integer 1.
constexpr RenderStateInfo kRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE, kPixelGroup},  // replaced by SetDefaultState
    {D3DRS_FILLMODE, D3DFILL_SOLID, kPixelGroup},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD, kBothGroups},
    {D3DRS_ZWRITEENABLE, TRUE, kPixelGroup},
    {D3DRS_ALPHATESTENABLE, FALSE, kPixelGroup},
    {D3DRS_LASTPIXEL, TRUE, kPixelGroup},
    {D3DRS_SRCBLEND, D3DBLEND_ONE, kPixelGroup},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO, kPixelGroup},
    {D3DRS_CULLMODE, D3DCULL_CCW, kVertexGroup},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL, kPixelGroup},
    {D3DRS_ALPHAREF, 0, kPixelGroup},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS, kPixelGroup},
    {D3DRS_DITHERENABLE, FALSE, kPixelGroup},
    {D3DRS_ALPHABLENDENABLE, FALSE, kPixelGroup},
    {D3DRS_FOGENABLE, FALSE, kVertexGroup},
    {D3DRS_SPECULARENABLE, FALSE, kVertexGroup},
    {D3DRS_FOGCOLOR, 0, kVertexGroup},
    {D3DRS_FOGTABLEMODE, D3DFOG_NONE, kVertexGroup},
    {D3DRS_FOGSTART, 0, kBothGroups},
    {D3DRS_FOGEND, kOne, kBothGroups},
    {D3DRS_FOGDENSITY, kOne, kBothGroups},
    {D3DRS_RANGEFOGENABLE, FALSE, kVertexGroup},
    {D3DRS_STENCILENABLE, FALSE, kPixelGroup},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP, kPixelGroup},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP, kPixelGroup},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP, kPixelGroup},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS, kPixelGroup},
    {D3DRS_STENCILREF, 0, kPixelGroup},
    {D3DRS_STENCILMASK, 0xFFFFFFFF, kPixelGroup},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF, kPixelGroup},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF, kPixelGroup},
    {D3DRS_WRAP0, 0, kPixelGroup},
    {D3DRS_WRAP1, 0, kPixelGroup},
    {D3DRS_WRAP2, 0, kPixelGroup},
    {D3DRS_WRAP3, 0, kPixelGroup},
    {D3DRS_WRAP4, 0, kPixelGroup},
    {D3DRS_WRAP5, 0, kPixelGroup},
    {D3DRS_WRAP6, 0, kPixelGroup},
    {D3DRS_WRAP7, 0, kPixelGroup},
    {D3DRS_CLIPPING, TRUE, kVertexGroup},
    {D3DRS_LIGHTING, TRUE, kVertexGroup},
    {D3DRS_AMBIENT, 0, kVertexGroup},
    {D3DRS_FOGVERTEXMODE, D3DFOG_NONE, kVertexGroup},
    {D3DRS_COLORVERTEX, TRUE, kVertexGroup},
    {D3DRS_LOCALVIEWER, TRUE, kVertexGroup},
    {D3DRS_NORMALIZENORMALS, FALSE, kVertexGroup},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1, kVertexGroup},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2, kVertexGroup},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL, kVertexGroup},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL, kVertexGroup},
    {D3DRS_VERTEXBLEND, D3DVBF_DISABLE, kVertexGroup},
    {D3DRS_CLIPPLANEENABLE, 0, kVertexGroup},
    {D3DRS_POINTSIZE, kOne, kVertexGroup},
    {D3DRS_POINTSIZE_MIN, kOne, kVertexGroup},
    {D3DRS_POINTSPRITEENABLE, FALSE, kVertexGroup},
    {D3DRS_POINTSCALEENABLE, FALSE, kVertexGroup},
    {D3DRS_POINTSCALE_A, kOne, kVertexGroup},
    {D3DRS_POINTSCALE_B, 0, kVertexGroup},
    {D3DRS_POINTSCALE_C, 0, kVertexGroup},
    {D3DRS_MULTISAMPLEANTIALIAS, TRUE, kVertexGroup},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF, kVertexGroup},
    {D3DRS_POINTSIZE_MAX, kSixtyFour, kVertexGroup},
    {D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE, kVertexGroup},
    {D3DRS_COLORWRITEENABLE, 0xF, kPixelGroup},
    {D3DRS_TWEENFACTOR, 0, kVertexGroup},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD, kPixelGroup},
    {D3DRS_SCISSORTESTENABLE, FALSE, kPixelGroup},
    {D3DRS_SLOPESCALEDEPTHBIAS, 0, kPixelGroup},
    {D3DRS_ANTIALIASEDLINEENABLE, FALSE, kPixelGroup},
    {D3DRS_TWOSIDEDSTENCILMODE, FALSE, kPixelGroup},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP, kPixelGroup},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP, kPixelGroup},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP, kPixelGroup},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS, kPixelGroup},
    {D3DRS_COLORWRITEENABLE1, 0xF, kPixelGroup},
    {D3DRS_COLORWRITEENABLE2, 0xF, kPixelGroup},
    {D3DRS_COLORWRITEENABLE3, 0xF, kPixelGroup},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF, kPixelGroup},
    {D3DRS_SRGBWRITEENABLE, FALSE, kPixelGroup},
    {D3DRS_DEPTHBIAS, 0, kPixelGroup},
    {D3DRS_SEPARATEALPHABLENDENABLE, FALSE, kPixelGroup},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE, kPixelGroup},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO, kPixelGroup},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD, kPixelGroup},
};
// State numbers start at D3DRS_ZENABLE, which is 7, so a table as long as the whole range would
// have to repeat rows.
static_assert(std::size(kRenderStates) < D3DRS_STATE_COUNT);

// Render states are set many times a frame: validating one is a single look-up.
constexpr auto kKnownRenderStates = [] {
  // Starts all false, so the gaps in Direct3D's numbering stay unknown.
  std::array<bool, D3DRS_STATE_COUNT> known{};
  // This runs at compile time, where an index past the array is an error: a row whose state does
  // not fit D3DRS_STATE_COUNT fails to build.
  for (const RenderStateInfo& info : kRenderStates) known[info.state] = true;
  return known;
}();

// Only stage 0 draws by default: it multiplies the texture's colour by the current colour, which
// at the first stage is the diffuse one, and takes alpha from the texture alone. Later stages are
// disabled. The fill comes first because the lines after it set only the states whose default is
// not simply left at zero.
void SetDefaultStageStates(DWORD stage, DWORD* states) {
  std::fill(states, states + D3DTSS_STATE_COUNT, 0);
  states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
  states[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  states[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
  states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  // Each stage reads the texture coordinate set of its own number, so stage 3 starts with set 3.
  states[D3DTSS_TEXCOORDINDEX] = stage;
  states[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
  states[D3DTSS_COLORARG0] = D3DTA_CURRENT;
  states[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
  states[D3DTSS_RESULTARG] = D3DTA_CURRENT;
}

// States not named here keep the fill's zero, which also reads as 0.0f for the float LOD bias and
// as transparent black for the border colour.
void SetDefaultSamplerStates(DWORD* states) {
  std::fill(states, states + D3DSAMP_STATE_COUNT, 0);
  states[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
  states[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
  states[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
  states[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
  states[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
  states[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
  states[D3DSAMP_MAXANISOTROPY] = 1;
}

D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// The two states that pick and transform texture coordinates belong to vertex processing;
// AddStageAndSamplerStates treats the other stage states as pixel states.
bool StageStateIsVertex(DWORD type) { return type == D3DTSS_TEXCOORDINDEX || type == D3DTSS_TEXTURETRANSFORMFLAGS; }

// A row is taken when it shares a bit with the mask. D3DRS_SHADEMODE has kBothGroups (3), so it
// matches kPixelGroup (3 & 1 = 1) and kVertexGroup (3 & 2 = 2) alike.
void AddRenderStates(unsigned groups, StateSet* set) {
  for (const RenderStateInfo& info : kRenderStates) {
    if ((info.group & groups) != 0) set->renderStates.set(info.state);
  }
}

void AddStageAndSamplerStates(bool pixel, bool vertex, StateSet* set) {
  for (UINT stage = 0; stage < kStageCount; ++stage) {
    for (DWORD type = 0; type < D3DTSS_STATE_COUNT; ++type) {
      // Without this test the unused numbers between the real types, such as 12 to 21, would be
      // recorded as states.
      if (!IsTextureStageState(static_cast<D3DTEXTURESTAGESTATETYPE>(type))) continue;
      // The type chooses which flag decides. With pixel true and vertex false, D3DTSS_COLOROP is
      // recorded and D3DTSS_TEXCOORDINDEX is not.
      if (StageStateIsVertex(type) ? vertex : pixel) set->stageStates[stage].set(type);
    }
  }
  for (UINT sampler = 0; sampler < kSamplerCount; ++sampler) {
    for (DWORD type = 0; type < D3DSAMP_STATE_COUNT; ++type) {
      if (!IsSamplerState(static_cast<D3DSAMPLERSTATETYPE>(type))) continue;
      // The displacement map offset serves vertex processing, so it is the one sampler state the
      // vertex flag governs.
      if (type == D3DSAMP_DMAPOFFSET ? vertex : pixel) set->samplerStates[sampler].set(type);
    }
  }
}

// Takes the indices present in the map at the time of the call, enabled or not. A light first set
// afterwards is not in the set.
void AddLights(const DeviceState& current, StateSet* set) {
  for (const auto& [index, slot] : current.lights) {
    set->lights.insert(index);
    set->lightEnables.insert(index);
  }
}

}  // namespace

// Texture matrices take slots 2 to 9 and world matrices start at 10: D3DTS_TEXTURE3 (19) gives 2 +
// 3 = 5, and D3DTS_WORLDMATRIX(4) (260) gives 10 + 4 = 14. The result must be checked for -1
// before it indexes the transforms array.
int TransformSlot(D3DTRANSFORMSTATETYPE type) {
  if (type == D3DTS_VIEW) return kViewSlot;
  if (type == D3DTS_PROJECTION) return kProjectionSlot;
  if (type >= D3DTS_TEXTURE0 && type <= D3DTS_TEXTURE7) return 2 + (type - D3DTS_TEXTURE0);
  if (type >= 256 && type < 256 + kWorldMatrixCount) return kWorldSlot + (type - 256);
  return -1;
}

// The inverse of TransformSlot: slot 5 gives D3DTS_TEXTURE3 and slot 14 gives
// D3DTS_WORLDMATRIX(4). The slot must be below kTransformSlotCount; it is not checked, and a
// larger one yields a type TransformSlot refuses.
D3DTRANSFORMSTATETYPE TransformOfSlot(UINT slot) {
  if (slot == kViewSlot) return D3DTS_VIEW;
  if (slot == kProjectionSlot) return D3DTS_PROJECTION;
  if (slot < kWorldSlot) return static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + (slot - 2));
  return D3DTS_WORLDMATRIX(slot - kWorldSlot);
}

bool IsRenderState(D3DRENDERSTATETYPE state) {
  // As an unsigned number, a negative value becomes huge and fails the bound, which must be tested
  // before the table is read.
  const auto index = static_cast<DWORD>(state);
  return index < D3DRS_STATE_COUNT && kKnownRenderStates[index];
}

// The range runs from 1 to 11 and takes in the bump matrix entries; the types after it are
// scattered, so they are named one by one.
bool IsTextureStageState(D3DTEXTURESTAGESTATETYPE type) {
  return (type >= D3DTSS_COLOROP && type <= D3DTSS_TEXCOORDINDEX) || type == D3DTSS_BUMPENVLSCALE ||
         type == D3DTSS_BUMPENVLOFFSET || type == D3DTSS_TEXTURETRANSFORMFLAGS || type == D3DTSS_COLORARG0 ||
         type == D3DTSS_ALPHAARG0 || type == D3DTSS_RESULTARG || type == D3DTSS_CONSTANT;
}

// Type 0 is refused although the state arrays have an element for it.
bool IsSamplerState(D3DSAMPLERSTATETYPE type) { return type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_DMAPOFFSET; }

// Copies the bits without converting the number: 1.0f becomes 0x3F800000, where a cast would give
// 1. memcpy does this without breaking the aliasing rules as a pointer cast would.
DWORD FloatBits(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsFloat(DWORD bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// D3DCOLOR holds alpha in the top byte, then red, green and blue. 0xFF804000 gives about 0.502,
// 0.251, 0 and 1. Alpha needs no mask because the shift of an unsigned 32-bit value leaves only
// its byte.
std::array<float, 4> UnpackColour(D3DCOLOR colour) {
  return {((colour >> 16) & 255) / 255.0f, ((colour >> 8) & 255) / 255.0f, (colour & 255) / 255.0f,
          (colour >> 24) / 255.0f};
}

// Fields not set here stay zero, among them the ambient and specular colours.
D3DLIGHT9 DefaultLight() {
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
  light.Direction = {0.0f, 0.0f, 1.0f};
  return light;
}

// Overwrites the whole state, whatever it held before. The texture, stream and index pointers are
// dropped without a Release call.
void SetDefaultState(DeviceState* state, bool autoDepthBuffer, UINT backBufferWidth, UINT backBufferHeight) {
  std::fill(std::begin(state->renderStates), std::end(state->renderStates), 0);
  for (const RenderStateInfo& info : kRenderStates) state->renderStates[info.state] = info.defaultValue;
  // Must follow the loop over the table, whose D3DZB_TRUE would otherwise stay in force without a
  // depth buffer.
  state->renderStates[D3DRS_ZENABLE] = autoDepthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
  for (DWORD stage = 0; stage < kStageCount; ++stage) SetDefaultStageStates(stage, state->stageStates[stage]);
  for (DWORD sampler = 0; sampler < kSamplerCount; ++sampler) SetDefaultSamplerStates(state->samplerStates[sampler]);
  std::fill(std::begin(state->transforms), std::end(state->transforms), Identity());
  state->viewport = {0, 0, backBufferWidth, backBufferHeight, 0.0f, 1.0f};
  state->material = {};
  state->lights.clear();
  std::fill(std::begin(state->textures), std::end(state->textures), nullptr);
  state->fvf = 0;
  state->stream = {};
  state->indices = nullptr;
  // A RECT holds edges, not sizes; with the origin at 0 the two agree, so 640 by 480 gives right
  // 640 and bottom 480.
  state->scissor = {0, 0, static_cast<LONG>(backBufferWidth), static_cast<LONG>(backBufferHeight)};
}

// Works on a local set and moves it out at the end, so an unknown type leaves outSet untouched.
bool StateSetOfType(D3DSTATEBLOCKTYPE type, const DeviceState& current, StateSet* outSet) {
  StateSet set;
  switch (type) {
    case D3DSBT_ALL:
      AddRenderStates(kBothGroups, &set);
      AddStageAndSamplerStates(true, true, &set);
      AddLights(current, &set);
      for (UINT slot = 0; slot < kTransformSlotCount; ++slot) set.transforms.set(slot);
      set.textures.set();
      set.viewport = set.material = set.fvf = set.stream = set.indices = set.scissor = true;
      break;
    // Textures, transforms and lights are left out here; D3DSBT_ALL is the only type that records
    // textures and transforms.
    case D3DSBT_PIXELSTATE:
      AddRenderStates(kPixelGroup, &set);
      AddStageAndSamplerStates(true, false, &set);
      break;
    case D3DSBT_VERTEXSTATE:
      AddRenderStates(kVertexGroup, &set);
      AddStageAndSamplerStates(false, true, &set);
      AddLights(current, &set);
      set.fvf = true;
      break;
    default: return false;
  }
  *outSet = std::move(set);
  return true;
}

}  // namespace d3d9
