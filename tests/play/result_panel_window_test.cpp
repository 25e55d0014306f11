// The result panel on a real device under the overlay camera: the panel
// fades in, each stage's lines appear, the rank and cursor lines only for a
// run that ranks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/fixed_device_state.h"
#include "media/glyph_text.h"
#include "media/quad_vertex.h"
#include "media/texture_bank.h"
#include "tests/support/texture_fixtures.h"
#include "tests/support/play_scene_fixture.h"
#include "tests/support/screen_point.h"
#include "tests/support/test_device.h"

namespace play_test {
namespace {

constexpr DWORD Background = 0x00C0C0C0u;
constexpr UINT ScreenSide = 512;
constexpr UINT CellSide = 32;

DWORD CellColour(UINT column, UINT row) {
  return (20 + column * 23) << 16 | (20 + row * 29) << 8 | 0x80;
}

// A 10 by 8 glyph grid whose cells each have their own opaque colour.
d3dx::ArgbImage GlyphGrid() {
  d3dx::ArgbImage grid{10 * CellSide, 8 * CellSide, std::vector<DWORD>(80 * CellSide * CellSide)};
  for (UINT y = 0; y < grid.height; ++y) {
    for (UINT x = 0; x < grid.width; ++x) {
      grid.pixels[y * grid.width + x] = 0xFF000000u | CellColour(x / CellSide, y / CellSide);
    }
  }
  return grid;
}

DWORD GlyphColour(char character) {
  return CellColour(GlyphIndex(character) % 10, GlyphIndex(character) / 10);
}

// Each channel of the background as the panel of this alpha leaves it.
DWORD UnderPanel(float alpha) {
  const auto channel = static_cast<DWORD>(0xC0 * (1.0f - alpha) + 0.5f);
  return channel << 16 | channel << 8 | channel;
}

bool Near(DWORD actual, DWORD expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (a - e > 2 || e - a > 2)
      return false;
  }
  return true;
}

class ResultPanelTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    ASSERT_TRUE(context.Ok()) << context.CreateResult();
    device = context.Device();
    const std::string base = texture_fixtures::TestFileFolder() + "result_number";
    const d3dx::ArgbImage grid = GlyphGrid();
    const auto file =
        texture_fixtures::Dds(D3DFMT_A8R8G8B8, grid.width, grid.height, {d3dx::EncodeLevel(D3DFMT_A8R8G8B8, grid)});
    ASSERT_TRUE(texture_fixtures::WriteFile((base + "000.dds").c_str(), file));
    ASSERT_TRUE(texture_fixtures::WriteFile((base + "001.dds").c_str(), file));
    ASSERT_EQ(bank.InitGroups(TextureGroupCount, device), 0);
    ASSERT_EQ(bank.LoadGroup(TexNumber, 2, 1, base.c_str()), 0);
    spawn.textures = &bank;
    SetOverlayView();
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    bank.ReleaseGroups();
  }

  // The overlay camera straight down (screen right is -x, screen down is +z)
  // and the game's fixed states.
  void SetOverlayView() {
    const D3DXVECTOR3 eye(0, 43.4558f, 0), at(0, -7.452f, 0), up(0, 0, -1);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 3.1415927f / 4, 1, 1, 100);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    SetFixedDeviceState(device, ScreenSide, ScreenSide);
    // The panel is drawn over a cleared target alone, with no depth to test against.
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetFVF(QuadVertexFormat);
  }

  void DrawPanel(const char* picture) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, Background, 1, 0);
    device->BeginScene();
    EXPECT_EQ(scene->DrawResult(device), 0);
    device->EndScene();
    ASSERT_TRUE(context.SavePng(texture_fixtures::TestFileFolder() + picture));
  }

  // The colour under world point (x, 0, z).
  DWORD PixelAt(float x, float z) {
    const POINT at = karnoby_test::ScreenPoint(D3DXVECTOR3(x, 0, z), view, projection, ScreenSide, ScreenSide);
    return context.Pixel(at.x, at.y) & 0x00FFFFFFu;
  }
  // The middle of character i of a line drawn at z with glyphs of this size.
  DWORD CharacterAt(int i, float z, float width) { return PixelAt(13.5f - static_cast<float>(i) * width, z); }

  void EndRunAt(uint16_t stage, uint16_t runRank) {
    MakeScene();
    scene->Message(0.0f, MsgRunOver, &world);
    scene->rank = runRank;
    scene->resultStage = stage;
  }

  karnoby_test::TestDevice context{{.width = ScreenSide, .height = ScreenSide}};
  IDirect3DDevice9* device = nullptr;
  D3DXMATRIX view, projection;
  TextureBank bank;
};

TEST_F(ResultPanelTest, PanelFadesInWithoutText) {
  EndRunAt(ResultStageFadeIn, RankNotRanked);
  scene->resultTimer = 0.5f;
  DrawPanel("result_fade_in.png");
  EXPECT_TRUE(Near(PixelAt(7.5f, 0.0f), UnderPanel(0.4f))) << std::hex << PixelAt(7.5f, 0.0f);
  EXPECT_TRUE(Near(CharacterAt(0, -12.0f, 1.1f), UnderPanel(0.4f))) << "no heading yet";
  EXPECT_EQ(PixelAt(-5.0f, 0.0f), Background) << "the view beside the panel";
}

TEST_F(ResultPanelTest, UnrankedRunShowsEveryLineButTheName) {
  EndRunAt(ResultStageDone, RankNotRanked);
  scene->score = 1234;
  DrawPanel("result_unranked.png");
  EXPECT_TRUE(Near(PixelAt(0.0f, 12.0f), UnderPanel(0.8f)));
  EXPECT_EQ(CharacterAt(0, -12.0f, 1.1f), GlyphColour('R'));
  EXPECT_EQ(CharacterAt(1, -9.0f, 0.9f), GlyphColour('A'));
  // SCORE 1,234 in nine places: five leading zeros.
  EXPECT_EQ(CharacterAt(4, 5.0f, 0.7f), GlyphColour(55));
  EXPECT_EQ(CharacterAt(5, 5.0f, 0.7f), GlyphColour(56));
  EXPECT_EQ(CharacterAt(0, 9.0f, 0.9f), GlyphColour('p'));
  EXPECT_TRUE(Near(CharacterAt(0, 7.0f, 0.9f), UnderPanel(0.8f))) << "no rank line";
}

TEST_F(ResultPanelTest, NameEntryShowsTheRankAndTheCursor) {
  EndRunAt(12, 3);
  std::copy_n("KARNO", 5, scene->entryName);
  DrawPanel("result_name_entry.png");
  EXPECT_EQ(CharacterAt(0, 6.62f, 0.9f), GlyphColour('R'));
  EXPECT_EQ(CharacterAt(6, 6.62f, 0.9f), GlyphColour(55 + 3));  // the rank's second digit
  EXPECT_EQ(CharacterAt(9, 6.62f, 0.9f), GlyphColour('K'));
  // The cursor line lies half over the name; its lower half shows alone.
  EXPECT_EQ(CharacterAt(10, 7.65f, 0.9f), GlyphColour('^'));
  EXPECT_EQ(CharacterAt(11, 7.65f, 0.9f), GlyphColour('~'));
  EXPECT_TRUE(Near(CharacterAt(0, 9.0f, 0.9f), UnderPanel(0.8f))) << "no prompt before the last stage";
}

}  // namespace
}  // namespace play_test
