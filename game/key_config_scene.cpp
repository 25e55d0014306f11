// The key-configuration screen: cursor, backdrop spin, backdrop and rows.
#include "game/key_config_scene.h"

#include <string>

#include <d3dx9.h>

#include "world/media_tables.h"
#include "media/glyph_text.h"
#include "media/quad_vertex.h"
#include "media/skinned_model.h"
#include "media/sound_clip.h"
#include "media/texture_bank.h"
#include "overlay/digit_string.h"
#include "overlay/overlay_camera.h"
#include "play/stage_object.h"
#include "overlay/white_material.h"
#include "arithmetic/single_precision.h"

namespace {

// Runs and draws a menu of three button rows and a quit row over a slowly turning model. Update
// stores the button map, advances the turn and moves the cursor. Draw sets the camera, clears the
// screen and draws the model; DrawOverlay then adds the labels, the cursor mark and the button
// numbers. Draw has to come first, because its clear would wipe the overlay away.
constexpr float SpinPerSecond = 0.1f;
constexpr float RowSize = 1.4f;
// Row n lies at z = 2n - 12, so shot is at -12 and quit, row 3, at -6. The label table holds the
// same positions as plain numbers, so a new spacing has to be entered there too.
constexpr float RowSpacing = 2.0f;
constexpr float FirstRowZ = -12.0f;
constexpr int ButtonDigits = 3;

struct Label {
  const char* text;
  float x, z, size;
};

constexpr Label KeyConfigLabels[] = {
    {"KEY^CONFIG", 22.0f, -15.0f, 1.6f}, {"SHOT", 20.0f, -12.0f, RowSize}, {"JUMP", 20.0f, -10.0f, RowSize},
    {"POSE", 20.0f, -8.0f, RowSize},     {"QUIT", 20.0f, -6.0f, RowSize},
};

}  // namespace

// The emissive part carries the colour as well, so a surface that no light reaches is still tinted
// rather than black.
D3DMATERIAL9 FlatMaterial(float red, float green, float blue) {
  const D3DCOLORVALUE colour{red, green, blue, 1.0f};
  return {colour, colour, colour, colour, 0.0f};
}

KeyConfigScene::KeyConfigScene(Actor* successor, Actor** head, const ActorState& spawn)
    : Actor(successor, head, spawn) {}

// Gives the cursor row for every message, whatever the arguments.
float KeyConfigScene::Message(float, int, World*) { return static_cast<float>(cursor); }

int KeyConfigScene::Update(const InputState* input, float stepSeconds, World*, void* extra) {
  // Only the pointer is kept, so the map must outlive the scene's drawing; a button changed in
  // that map shows at the next draw.
  buttonMap = static_cast<const ButtonMap*>(extra);
  // At 0.1 radians a second a full turn takes about 63 seconds.
  State().roll = WrapAbovePi(State().roll + SpinPerSecond * stepSeconds);
  MoveCursor(*input);
  return 0;
}

// The previous axis is the last displayed frame's, so a held direction moves once.
void KeyConfigScene::MoveCursor(const InputState& input) {
  // Up is positive but rows count downwards, so up lowers the row and wraps from 0 to the last.
  // Going straight from down to up also counts as a fresh push.
  if (input.upDown > 0.0f && input.prevUpDown <= 0.0f) {
    cursor = cursor == 0 ? lastRow : static_cast<std::uint16_t>(cursor - 1);
    PlaySound(SoundShot);
  } else if (input.upDown < 0.0f && input.prevUpDown >= 0.0f) {
    cursor = cursor == lastRow ? 0 : static_cast<std::uint16_t>(cursor + 1);
    PlaySound(SoundShot);
  }
}

void KeyConfigScene::PlaySound(int slot) const {
  // A secondary segment sounds over the primary one instead of replacing it.
  if (State().sounds != nullptr) PlayClip(State().sounds->clips[slot], DMUS_SEGF_SECONDARY);
}

int KeyConfigScene::Draw(IDirect3DDevice9* device, const float* screen) {
  const float width = screen[0], height = screen[1];
  const D3DVIEWPORT9 viewport{0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0.0f, 1.0f};
  // Clear reaches only as far as the viewport, so the full-screen viewport is set before it.
  device->SetViewport(&viewport);
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, SinglePi / 4, width / height, 1.0f, 1000.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  const D3DXMATRIX view = OverlayCamera();
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetMaterial(&WhiteMaterial);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_ARGB(255, 100, 100, 255), 1.0f, 0);
  if (State().meshes != nullptr && State().meshes->models[MeshSuiheisen] != nullptr) {
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, State().roll);
    State().meshes->models[MeshSuiheisen]->DrawAnimated(&turn, 0.0f, 0);
  }
  // The overlay's glyph text and picture are drawn in this format.
  device->SetFVF(QuadVertexFormat);
  return 0;
}

void KeyConfigScene::DrawLabel(IDirect3DDevice9* device, const char* text, float x, float z, float size) const {
  IDirect3DTexture9* glyphs = State().textures != nullptr ? State().textures->FrameTexture(TexNumber, 1) : nullptr;
  DrawGlyphText(text, x, z, 0.0f, size, size, 0.0f, device, glyphs);
}

int KeyConfigScene::DrawOverlay(IDirect3DDevice9* device, TextureFont*) {
  device->SetMaterial(&WhiteMaterial);
  device->SetFVF(QuadVertexFormat);
  for (const Label& label : KeyConfigLabels) DrawLabel(device, label.text, label.x, label.z, label.size);
  // The mark uses the same row formula as the numbers, which keeps it level with them.
  DrawLabel(device, "{", 22.0f, RowSpacing * cursor + FirstRowZ, RowSize);
  // The button numbers are tinted blue.
  const D3DMATERIAL9 blue = FlatMaterial(0.3f, 0.3f, 1.0f);
  device->SetMaterial(&blue);
  if (buttonMap == nullptr) return 0;
  // The row constants index this array, so its order must match theirs.
  const std::int32_t buttons[] = {buttonMap->shot, buttonMap->jump, buttonMap->pose};
  for (int row = RowShot; row <= RowPose; ++row) {
    const std::string digits = DigitString(static_cast<std::uint32_t>(buttons[row]), ButtonDigits);
    DrawLabel(device, digits.c_str(), 10.0f, RowSpacing * row + FirstRowZ, RowSize);
  }
  return 0;
}
