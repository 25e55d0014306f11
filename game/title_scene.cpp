// The title screen: the ranking it reads, the picture, the menu and the table.
#include "game/title_scene.h"

#include <d3dx9.h>

#include <cstring>
#include <string>

#include "world/media_tables.h"
#include "media/quad_vertex.h"
#include "media/texture_bank.h"
#include "overlay/digit_string.h"
#include "ranking/ranking_file.h"
#include "overlay/white_material.h"

namespace {

// Opens the menu on its first row, reads the ranking once during construction, then redraws the
// whole overlay on every call from the stored table and the inherited cursor. The full-screen
// picture goes down first, then the menu labels, the cursor mark and the ranking rows over it. All
// text passes through the base class's DrawLabel, so positions here are in its overlay units.
constexpr int TitlePictureFrame = 6;
constexpr float MenuSize = 1.4f;
constexpr float TableSize = 0.9f;
constexpr float FirstMenuZ = -15.0f;
// The cursor mark is placed by formula while the labels carry their own z, so both must change
// together: row 1 gives 2 * 1 - 15 = -13, the z of REPLAY.
constexpr float MenuSpacing = 2.0f;
constexpr float FirstTableRowZ = 6.2f;
constexpr int RankDigits = 2;
constexpr int ScoreDigits = 9;

struct MenuLabel {
  const char* text;
  float z;
};

constexpr MenuLabel MenuLabels[] = {{"START", -15.0f}, {"REPLAY", -13.0f}, {"CONFIG", -11.0f}, {"END", -9.0f}};

// A 36 by 36 square as high as the screen, upright, with 0.01 cut from each edge.
constexpr QuadVertex TitlePicture[] = {
    {-18.0f, 0.0f, 18.0f, 0.99f, 0.99f},
    {18.0f, 0.0f, 18.0f, 0.01f, 0.99f},
    {-18.0f, 0.0f, -18.0f, 0.99f, 0.01f},
    {18.0f, 0.0f, -18.0f, 0.01f, 0.01f},
};

// "NN^NAME^NNNNNNNNN": the rank, the five letters and the score's last nine digits.
std::string RankingRow(int index, const RankingEntry& entry) {
  // A name that fills all its letters need not end in a zero, so the length is bounded by the
  // array's size.
  const std::string name(entry.name, strnlen(entry.name, RankingNameLength));
  return DigitString(static_cast<std::uint32_t>(index + 1), RankDigits) + "^" + name + "^" +
         DigitString(entry.score, ScoreDigits);
}

}  // namespace

TitleScene::TitleScene(Actor* successor, Actor** head, const ActorState& spawn)
    : KeyConfigScene(successor, head, spawn) {
  // The inherited default, RowQuit, is 3, which in this menu is END.
  cursor = RowStart;
  LoadRanking();
}

void TitleScene::LoadRanking() { LoadRankingTable(RankingFileName, rankingTable); }

int TitleScene::DrawOverlay(IDirect3DDevice9* device, TextureFont*) {
  DrawTitlePicture(device);
  device->SetMaterial(&WhiteMaterial);
  for (const MenuLabel& label : MenuLabels) DrawLabel(device, label.text, 20.0f, label.z, MenuSize);
  DrawLabel(device, "{", 22.0f, MenuSpacing * cursor + FirstMenuZ, MenuSize);
  DrawRankingTable(device);
  return 0;
}

void TitleScene::DrawTitlePicture(IDirect3DDevice9* device) const {
  const D3DMATERIAL9 tint = FlatMaterial(0.9f, 1.0f, 1.0f);
  device->SetMaterial(&tint);
  D3DXMATRIX upright;
  // An angle of zero gives the identity matrix, which keeps a world transform set by earlier
  // drawing from turning the picture.
  D3DXMatrixRotationY(&upright, 0.0f);
  device->SetTransform(D3DTS_WORLD, &upright);
  // Without a texture bank the null pointer unbinds stage 0, and the square is drawn in the plain
  // tint.
  IDirect3DTexture9* picture =
      State().textures != nullptr ? State().textures->FrameTexture(TexField, TitlePictureFrame) : nullptr;
  device->SetTexture(0, picture);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, TitlePicture, sizeof(QuadVertex));
}

void TitleScene::DrawRankingTable(IDirect3DDevice9* device) const {
  DrawLabel(device, "Rank^Name^^^^^Score", -4.5f, 5.0f, TableSize);
  for (int i = 0; i < RankingSize; ++i) {
    // Row 0 lies at z 6.2 and each further row one unit on. The temporary string lives until the
    // call returns.
    DrawLabel(device, RankingRow(i, rankingTable[i]).c_str(), -7.0f, FirstTableRowZ + i, TableSize);
  }
}
