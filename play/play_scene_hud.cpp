// The overlay of a run: the two life icons, the result panel of a finished
// run and the six HUD lines in the strip beside the view, placed in the
// overlay camera's units that the play view leaves set.
#include <iterator>
#include <string>

#include "world/media_tables.h"
#include "media/glyph_text.h"
#include "media/quad_vertex.h"
#include "media/texture_bank.h"
#include "overlay/digit_string.h"
#include "play/play_scene.h"

namespace {

constexpr float HudX = -13.0f;
constexpr float LifeIconX = -14.0f;
constexpr float LifeIconSpacing = 2.7f;
constexpr int LifeIcons = 2;

// One HUD line: its label (with blanks "^" before the number), digits shown,
// row and glyph size.
struct HudLine {
  const char* label;
  int places;
  float z;
  float width;
  float height;
};

// BEST, SCORE, NEXT, BOUNUS, DIST and TIME, top to bottom.
constexpr HudLine HudLines[] = {
    {"BEST^^", 9, -16.0f, 0.7f, 1.6f}, {"SCORE^", 9, -14.0f, 0.7f, 1.6f},  {"NEXT^^", 3, -3.0f, 1.1f, 1.8f},
    {"BOUNUS^", 5, -1.0f, 0.9f, 1.8f}, {"DIST^^^", 5, 1.0f, 0.9f, 1.8f}, {"TIME^", 3, 3.0f, 1.2f, 1.8f},
};

}  // namespace

int PlayScene::DrawOverlay(IDirect3DDevice9* device, TextureFont*) {
  if (device == nullptr) return 0;
  DrawLives(device);
  if (GetPlayState() == PlayStateOver) DrawResult(device);
  DrawHud(device);
  // The next frame's models are drawn with the usual depth test.
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  return 0;
}

int PlayScene::DrawHud(IDirect3DDevice9* device) {
  // BEST follows the run once it passes the best score; the ranking keeps its own.
  if (bestEntry.score < score) bestEntry.score = score;
  if (State().textures == nullptr) return 0;
  IDirect3DTexture9* glyphs = State().textures->FrameTexture(TexNumber, 0);
  const uint32_t values[] = {bestEntry.score, score,    extendCountdown, WholeNumber(bonus),
                             WholeNumber(distance), WholeNumber(timeLeft)};
  static_assert(std::size(values) == std::size(HudLines));
  for (size_t i = 0; i < std::size(HudLines); ++i) {
    const HudLine& line = HudLines[i];
    const std::string text = line.label + DigitString(values[i], line.places);
    DrawGlyphText(text.c_str(), HudX, line.z, 0.0f, line.width, line.height, 0.0f, device, glyphs);
  }
  return 0;
}

int PlayScene::DrawLives(IDirect3DDevice9* device) {
  if (State().textures != nullptr) device->SetTexture(0, State().textures->FrameTexture(TexField, 4));
  device->SetFVF(QuadVertexFormat);
  const float life = State().life;
  // Below 0 the runner is dying with no life left.
  if (life < 0.0f) return 0;
  for (int icon = 0; icon < LifeIcons; ++icon) {
    // The left half of the picture is a life still held, the right half one lost.
    const float u0 = static_cast<float>(icon) < life ? 0.0f : 0.5f;
    const QuadVertex corners[4] = {
        {-0.9f, 0.0f, 1.5f, u0 + 0.5f, 1.0f},
        {0.9f, 0.0f, 1.5f, u0, 1.0f},
        {-0.9f, 0.0f, -1.5f, u0 + 0.5f, 0.0f},
        {0.9f, 0.0f, -1.5f, u0, 0.0f},
    };
    D3DXMATRIX place;
    D3DXMatrixTranslation(&place, LifeIconX - LifeIconSpacing * static_cast<float>(icon), -0.1f, -8.0f);
    device->SetTransform(D3DTS_WORLD, &place);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(QuadVertex));
  }
  return 0;
}
