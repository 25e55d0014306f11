// Everything a device's Set* calls change, with Direct3D's defaults, and
// the sets of those states that state blocks record.
#pragma once

#include <d3d9.h>

#include <array>
#include <bitset>
#include <map>
#include <set>

namespace d3d9 {

class Texture9;
class VertexBuffer9;
class IndexBuffer9;

constexpr UINT kStageCount = 8;
constexpr UINT kSamplerCount = 16;
constexpr UINT kWorldMatrixCount = 256;

// Transforms live in one array: view, projection, eight texture matrices, then the world matrices.
constexpr UINT kTransformSlotCount = 10 + kWorldMatrixCount;
// Slot of a transform type, or -1 when the type does not exist.
int TransformSlot(D3DTRANSFORMSTATETYPE type);
D3DTRANSFORMSTATETYPE TransformOfSlot(UINT slot);
constexpr UINT kViewSlot = 0;
constexpr UINT kProjectionSlot = 1;
constexpr UINT kWorldSlot = 10;

// Which state blocks of a type take a state.
enum StateGroup : unsigned {
  kPixelGroup = 1,
  kVertexGroup = 2,
  kBothGroups = 3,
};

struct RenderStateInfo {
  D3DRENDERSTATETYPE state;
  DWORD defaultValue;
  StateGroup group;
};
bool IsRenderState(D3DRENDERSTATETYPE state);

bool IsTextureStageState(D3DTEXTURESTAGESTATETYPE type);
bool IsSamplerState(D3DSAMPLERSTATETYPE type);

// Floats travel in DWORD states as their bit patterns.
DWORD FloatBits(float value);
float BitsFloat(DWORD bits);

// A packed colour as red, green, blue and alpha from 0 to 1, as OpenGL takes colours.
std::array<float, 4> UnpackColour(D3DCOLOR colour);

struct LightSlot {
  D3DLIGHT9 light;
  bool enabled;
};

// The light a never-set index gets when it is enabled: white, directional, along +z.
D3DLIGHT9 DefaultLight();

struct StreamBinding {
  VertexBuffer9* buffer = nullptr;
  UINT offset = 0;
  UINT stride = 0;
};

struct DeviceState {
  DWORD renderStates[D3DRS_STATE_COUNT];
  DWORD stageStates[kStageCount][D3DTSS_STATE_COUNT];
  DWORD samplerStates[kSamplerCount][D3DSAMP_STATE_COUNT];
  D3DMATRIX transforms[kTransformSlotCount];
  D3DVIEWPORT9 viewport;
  D3DMATERIAL9 material;
  std::map<DWORD, LightSlot> lights;
  Texture9* textures[kSamplerCount];  // no reference held
  DWORD fvf;
  StreamBinding stream;
  IndexBuffer9* indices;
  RECT scissor;
};

// Direct3D's state after creation and Reset. Depth testing starts on only
// with an automatic depth buffer; viewport and scissor cover the back buffer.
void SetDefaultState(DeviceState* state, bool autoDepthBuffer, UINT backBufferWidth, UINT backBufferHeight);

// Which states a state block holds.
struct StateSet {
  std::bitset<D3DRS_STATE_COUNT> renderStates;
  std::bitset<D3DTSS_STATE_COUNT> stageStates[kStageCount];
  std::bitset<D3DSAMP_STATE_COUNT> samplerStates[kSamplerCount];
  std::bitset<kTransformSlotCount> transforms;
  std::bitset<kSamplerCount> textures;
  std::set<DWORD> lights;
  std::set<DWORD> lightEnables;
  bool viewport = false;
  bool material = false;
  bool fvf = false;
  bool stream = false;
  bool indices = false;
  bool scissor = false;
};

// The states CreateStateBlock captures for a type; lights are those `current` holds.
// False for an unknown type.
bool StateSetOfType(D3DSTATEBLOCKTYPE type, const DeviceState& current, StateSet* outSet);

}  // namespace d3d9
