// The play view: the square 3D view of a run at the left of the screen, the
// pause texts and the combo counter over it, and the device made ready for
// the overlay pass with the HUD strip cleared. The objects only append quads
// to the texture bank's batches or draw their models; each batch is drawn
// here exactly once per frame, in a fixed order.
#include <algorithm>
#include <string>

#include "world/media_tables.h"
#include "media/glyph_text.h"
#include "media/quad_vertex.h"
#include "media/texture_bank.h"
#include "play/course_view.h"
#include "overlay/digit_string.h"
#include "play/object_draw.h"
#include "overlay/overlay_camera.h"
#include "play/play_scene.h"
#include "overlay/white_material.h"
#include "arithmetic/single_precision.h"

namespace {

constexpr D3DCOLOR Sky = D3DCOLOR_ARGB(255, 200, 200, 255);
constexpr D3DCOLOR HudStrip = D3DCOLOR_ARGB(255, 10, 0, 0);
constexpr DWORD CourseAlphaRef = 240;  // course pieces and floors show only their solid parts
constexpr DWORD OverlayAlphaRef = 16;  // the fixed state's reference

template <class Visit>
void ForEach(Actor* head, Visit visit) {
  for (Actor* actor = head; actor != nullptr; actor = actor->Next()) visit(actor);
}

void DrawEach(Actor* head, IDirect3DDevice9* device) {
  ForEach(head, [device](Actor* actor) { actor->Draw(device, nullptr); });
}

void DrawEachShadow(Actor* head, IDirect3DDevice9* device) {
  ForEach(head, [device](Actor* actor) { actor->DrawShadow(device); });
}

void SetIdentityWorld(IDirect3DDevice9* device) {
  D3DXMATRIX identity;
  D3DXMatrixTranslation(&identity, 0.0f, 0.0f, 0.0f);
  device->SetTransform(D3DTS_WORLD, &identity);
}

// What every batch flush needs: the white material, the identity world and the quad format.
void PrepareFlush(IDirect3DDevice9* device) {
  device->SetMaterial(&WhiteMaterial);
  SetIdentityWorld(device);
  device->SetFVF(QuadVertexFormat);
}

void Flush(TextureBank* bank, int group) {
  if (bank != nullptr) bank->FlushGroup(group, 0);
}

void SetViewport(IDirect3DDevice9* device, DWORD width, DWORD height) {
  const D3DVIEWPORT9 viewport = {0, 0, width, height, 0.0f, 1.0f};
  device->SetViewport(&viewport);
}

void SetProjection(IDirect3DDevice9* device, float fieldOfView, float aspect, float farPlane) {
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, fieldOfView, aspect, 1.0f, farPlane);
  device->SetTransform(D3DTS_PROJECTION, &projection);
}

void SetOverlayCamera(IDirect3DDevice9* device) {
  const D3DXMATRIX view = OverlayCamera();
  device->SetTransform(D3DTS_VIEW, &view);
}

// Effects are drawn from the far end of the depth-sorted list back to its head.
void DrawEffectsBackToFront(const World& world, IDirect3DDevice9* device) {
  Actor* farthest = world.sortedBillboards;
  while (farthest != nullptr && farthest->SortNext() != nullptr) farthest = farthest->SortNext();
  for (Actor* effect = farthest; effect != nullptr; effect = effect->SortPrev()) {
    effect->DrawTranslucent(device, 0);
  }
}

}  // namespace

int PlayScene::Draw(IDirect3DDevice9* device, const float* screen) {
  if (device == nullptr || screen == nullptr) return 0;
  const auto width = static_cast<DWORD>(std::max(screen[0], 0.0f));
  const auto height = static_cast<DWORD>(std::max(screen[1], 0.0f));
  // The view is a square of the screen's height; on a screen narrower than
  // it is tall, the square of its width, so the viewport always fits.
  const DWORD side = std::min(width, height);
  if (side == 0) return 0;  // a minimised window shows nothing
  BeginSquareView(device, side);
  DrawModelsAndShots(device);
  DrawCourse(device);
  DrawHorizon(device);
  DrawShadows(device);
  DrawGlowingThings(device);
  DrawViewTexts(device);
  HandOverToOverlay(device, width, height, side);
  return 0;
}

void PlayScene::BeginSquareView(IDirect3DDevice9* device, DWORD side) {
  SetViewport(device, side, side);
  SetProjection(device, SingleTwoPi / 7.0f, 1.0f, 1000.0f);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Sky, 1.0f, 0);
  const D3DXVECTOR3 eye(CameraX(), CameraY() - 23.0f, 15.0f);
  const D3DXVECTOR3 at(CameraX(), CameraY() - 30.0f, lookAtZ);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
}

void PlayScene::DrawModelsAndShots(IDirect3DDevice9* device) {
  DrawEach(world->enemies, device);
  DrawEach(world->players, device);
  device->SetMaterial(&WhiteMaterial);
  DrawEach(world->playerShots, device);
  PrepareFlush(device);
  Flush(State().textures, TexShot);
}

void PlayScene::DrawCourse(IDirect3DDevice9* device) {
  const RowRange rows = VisibleRows(grid, distance);
  device->SetRenderState(D3DRS_ALPHAREF, CourseAlphaRef);
  DrawCoursePieces(grid, rows, distance, State().meshes);
  AddCourseFloors(grid, rows, distance, animTimer, State().textures);
  PrepareFlush(device);
  for (int floor : {TexFlooar, TexSiba, TexTaki, TexIshidatami}) Flush(State().textures, floor);
}

// The horizon stands far beyond the fog's end, so it is drawn without fog.
void PlayScene::DrawHorizon(IDirect3DDevice9* device) {
  device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  device->SetRenderState(D3DRS_ALPHAREF, OverlayAlphaRef);
  DrawModel(State(), MeshSuiheisen, Translation(D3DXVECTOR3(0.0f, 0.0f, 0.0f)), 0.0f, 0);
}

void PlayScene::DrawShadows(IDirect3DDevice9* device) {
  PrepareFlush(device);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  DrawEachShadow(world->players, device);
  SetIdentityWorld(device);
  device->SetMaterial(&WhiteMaterial);
  DrawEachShadow(world->enemies, device);
  DrawEachShadow(world->playerShots, device);
  DrawEachShadow(world->enemyShots, device);
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  Flush(State().textures, TexShadow);
}

// Items, effects and enemy shots add their light to what is behind them.
void PlayScene::DrawGlowingThings(IDirect3DDevice9* device) {
  TextureBank* bank = State().textures;
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  DrawEach(world->pickupItems, device);
  Flush(bank, TexItemG);
  DrawEffectsBackToFront(*world, device);
  PrepareFlush(device);
  Flush(bank, TexBom);
  Flush(bank, TexPhoton);
  DrawEach(world->enemyShots, device);
  Flush(bank, TexBullet);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

void PlayScene::DrawViewTexts(IDirect3DDevice9* device) {
  SetOverlayCamera(device);
  device->SetMaterial(&WhiteMaterial);
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  if (State().textures == nullptr) return;
  IDirect3DTexture9* glyphs = State().textures->FrameTexture(TexNumber, 1);
  if (GetPlayState() == PlayStatePaused) {
    DrawGlyphText("POSE", 3.0f, -4.0f, 0.0f, 2.0f, 2.0f, 0.0f, device, glyphs);
    DrawGlyphText("RESUME}Z^^TITLE}X", 12.0f, 0.0f, 0.0f, 1.5f, 1.5f, 0.0f, device, glyphs);
  }
  DrawCombo(device, glyphs);
}

void PlayScene::DrawCombo(IDirect3DDevice9* device, IDirect3DTexture9* glyphs) {
  Actor* runner = world->players;
  const auto combo =
      runner != nullptr ? static_cast<uint16_t>(static_cast<int32_t>(runner->Message(0.0f, MsgQueryCombo, world))) : 0;
  if (combo == 0) return;
  // One digit fills the glyph's square; two digits share it, half as wide.
  const bool oneDigit = combo < 10;
  const std::string digits = DigitString(combo, oneDigit ? 1 : 2);
  DrawGlyphText(digits.c_str(), 16.0f, -13.0f, 0.0f, oneDigit ? 9.6f : 4.8f, 9.6f, 0.0f, device, glyphs);
  DrawGlyphText("combo", 16.0f, -8.0f, 0.0f, 1.5f, 3.0f, 0.0f, device, glyphs);
}

void PlayScene::HandOverToOverlay(IDirect3DDevice9* device, DWORD width, DWORD height, DWORD side) {
  SetViewport(device, width, height);
  SetProjection(device, SinglePi / 4.0f, static_cast<float>(width) / static_cast<float>(height), 200.0f);
  SetOverlayCamera(device);
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  if (width > side) {
    const D3DRECT strip = {static_cast<LONG>(side), 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    device->Clear(1, &strip, D3DCLEAR_TARGET, HudStrip, 1.0f, 0);
  }
}
