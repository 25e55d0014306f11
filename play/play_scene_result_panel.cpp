// The result panel of a finished run: a translucent black panel over the
// view, then one more line of text per result stage.
#include "play/play_scene.h"

#include <string>

#include "world/media_tables.h"
#include "media/glyph_text.h"
#include "media/quad_vertex.h"
#include "media/texture_bank.h"
#include "overlay/digit_string.h"
#include "overlay/white_material.h"

namespace {

constexpr float PanelAlpha = 0.8f;
constexpr float TextX = 13.5f;
constexpr char Blank = '^';
constexpr char LetterCursor = '~';

// One line of the panel: shown from its stage on.
struct PanelLine {
  uint16_t fromStage;
  float z;
  float width;
  float height;
};

constexpr PanelLine HeadingLines[] = {
    {1, -12.0f, 1.1f, 1.1f},  // RESULT
    {2, -9.0f, 0.9f, 1.0f},   // MAX BONUS
    {3, -7.0f, 0.7f, 0.9f},   // its value
    {4, -5.0f, 0.9f, 1.0f},   // ALL DISTANCE
    {5, -3.0f, 0.7f, 0.9f},   // its value
    {6, -1.0f, 0.9f, 1.0f},   // ALL TIME
    {7, 1.0f, 0.7f, 0.9f},    // its value
    {8, 3.0f, 0.9f, 1.0f},    // SCORE
    {9, 5.0f, 0.7f, 0.9f},    // its value
};

void DrawPanel(IDirect3DDevice9* device, float alpha) {
  D3DMATERIAL9 black = {};
  black.Diffuse.a = black.Ambient.a = black.Specular.a = black.Emissive.a = alpha;
  device->SetMaterial(&black);
  device->SetTexture(0, nullptr);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  device->SetTransform(D3DTS_WORLD, &identity);
  const QuadVertex corners[4] = {
      {-1.5f, 0.0f, 15.0f, 0.0f, 0.0f},
      {16.5f, 0.0f, 15.0f, 0.0f, 0.0f},
      {-1.5f, 0.0f, -15.0f, 0.0f, 0.0f},
      {16.5f, 0.0f, -15.0f, 0.0f, 0.0f},
  };
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(QuadVertex));
  device->SetMaterial(&WhiteMaterial);
}

void DrawLine(IDirect3DDevice9* device, IDirect3DTexture9* glyphs, const std::string& text, float z, float width,
              float height) {
  DrawGlyphText(text.c_str(), TextX, z, 0.0f, width, height, 0.0f, device, glyphs);
}

}  // namespace

int PlayScene::DrawResult(IDirect3DDevice9* device) {
  DrawPanel(device, resultStage == ResultStageFadeIn ? PanelAlpha * resultTimer : PanelAlpha);
  if (resultStage == ResultStageFadeIn || State().textures == nullptr) {
    return 0;
  }
  IDirect3DTexture9* glyphs = State().textures->FrameTexture(TexNumber, 1);
  const std::string texts[] = {
      "RESULT",
      "MAX BONUS",
      DigitString(WholeNumber(maxBonus), 6),
      "ALL DISTANCE",
      DigitString(WholeNumber(distance), 5),
      "ALL TIME",
      DigitString(WholeNumber(allTime), 3),
      "SCORE",
      DigitString(score, 9),
  };
  for (size_t i = 0; i < std::size(HeadingLines); ++i) {
    const PanelLine& line = HeadingLines[i];
    if (resultStage >= line.fromStage) {
      DrawLine(device, glyphs, texts[i], line.z, line.width, line.height);
    }
  }
  if (resultStage >= ResultStageNameEntry && rank <= RankingSize) {
    const std::string name(entryName, RankingNameLength);
    DrawLine(device, glyphs, "Rank}" + DigitString(rank, 2) + "^^" + name, 7.0f, 0.9f, 1.0f);
    // Nine blanks line the cursor up under the name after "Rank}", the rank
    // and the two separators.
    std::string cursor(9 + RankingNameLength, Blank);
    if (resultStage <= ResultStageLastLetter) {
      cursor[9 + resultStage - ResultStageNameEntry] = LetterCursor;
    }
    DrawLine(device, glyphs, cursor, 7.3f, 0.9f, 1.0f);
  }
  if (resultStage == ResultStageDone) {
    DrawLine(device, glyphs, "push any key", 9.0f, 0.9f, 1.0f);
  }
  return 0;
}
