// The bank and glyph text on a real device under the game's overlay camera:
// groups load until their first missing frame, full batches drop quads,
// empty flushes draw nothing, and each glyph lands on its cell, upright.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "media/glyph_text.h"
#include "media/texture_bank.h"
#include "arithmetic/single_precision.h"
#include "tests/support/texture_fixtures.h"
#include "tests/support/screen_point.h"
#include "tests/support/test_device.h"

namespace {

using d3dx::ArgbImage;

// Writes small DDS images into a test folder, loads them into a TextureBank on a real device,
// draws, and checks the pixels read back. BankOnDevice fixes the camera and render state that the
// drawn points depend on. Tests call InitGroups before LoadGroup, draw through the Draw helper,
// then look up world points with PixelAt, which projects them through the same matrices the device
// was given.
constexpr DWORD Background = 0x00203040u;
constexpr UINT GridSide = 256;
constexpr UINT ScreenSide = 256;

// Red runs from 20 to 227 and green from 20 to 223, so no channel overflows, and no cell matches
// the black mark or Background.
DWORD CellColour(UINT column, UINT row) { return (20 + column * 23) << 16 | (20 + row * 29) << 8 | 0x80; }

// A 10 by 8 grid whose cells each have their own colour, with a black mark
// in each cell's top-left corner to show which way up and round it is drawn.
ArgbImage GlyphGrid() {
  ArgbImage grid{GridSide, GridSide, std::vector<DWORD>(GridSide * GridSide)};
  for (UINT y = 0; y < GridSide; ++y) {
    for (UINT x = 0; x < GridSide; ++x) {
      // Cells are 25.6 texels wide and 32 tall, so the column comes from scaling x first: x 25
      // gives 250 / 256 = 0 and x 26 gives 260 / 256 = 1. The remainder of the same product is the
      // position inside the cell, and the mark covers its first third each way.
      const UINT column = x * 10 / GridSide, row = y * 8 / GridSide;
      const bool mark = x * 10 % GridSide < GridSide / 3 && y * 8 % GridSide < GridSide / 3;
      grid.pixels[y * GridSide + x] = 0xFF000000u | (mark ? 0 : CellColour(column, row));
    }
  }
  return grid;
}

// A failed ASSERT here returns from this helper only; the calling test records the failure but
// keeps running.
void WriteFrame(const std::string& path, const ArgbImage& image) {
  ASSERT_TRUE(texture_fixtures::WriteFile(
      path.c_str(), texture_fixtures::Dds(D3DFMT_A8R8G8B8, image.width, image.height,
                                          {d3dx::EncodeLevel(D3DFMT_A8R8G8B8, image)})));
}

ArgbImage Solid(DWORD argb) { return ArgbImage{4, 4, std::vector<DWORD>(16, argb)}; }

QuadVertex Corner(float x, float z, float u, float v) { return {x, 0, z, u, v}; }

class BankOnDevice : public ::testing::Test {
 protected:
  // The camera looks along y, so the up vector has to lie in the xz plane. With a 45 degree view
  // from y 43.4558, the y = 0 plane is visible to about 18 units each side of the centre, roughly
  // 7 pixels per unit. Depth testing is off, so later quads cover earlier ones.
  void SetUp() override {
    ASSERT_TRUE(context.Ok()) << context.CreateResult();
    device = context.Device();
    // The game's overlay camera: straight down, screen right is -x, screen down is +z.
    const D3DXVECTOR3 eye(0, 43.4558f, 0), at(0, -7.452f, 0), up(0, 0, -1);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, SinglePi / 4, 1, 1, 100);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetFVF(QuadVertexFormat);
  }
  // Runs before the fixture's members are destroyed, so the groups go while the device still
  // exists.
  void TearDown() override { bank.ReleaseGroups(); }

  // The back-buffer texel under world point (x, 0, z).
  DWORD PixelAt(float x, float z) {
    const POINT at = karnoby_test::ScreenPoint(D3DXVECTOR3(x, 0, z), view, projection, ScreenSide, ScreenSide);
    // Alpha is masked off so that results compare directly with Background and the 0x00RRGGBB cell
    // colours.
    return context.Pixel(at.x, at.y) & 0x00FFFFFFu;
  }

  void Draw(const std::function<void()>& draw) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, Background, 1, 0);
    device->BeginScene();
    draw();
    device->EndScene();
  }

  // GetTexture adds a reference, which is given back at once. The returned pointer is therefore
  // borrowed: use it for comparison, not ownership.
  IDirect3DBaseTexture9* StageTexture() {
    IDirect3DBaseTexture9* texture = nullptr;
    device->GetTexture(0, &texture);
    if (texture != nullptr) texture->Release();
    return texture;
  }

  karnoby_test::TestDevice context{{.width = ScreenSide, .height = ScreenSide}};
  IDirect3DDevice9* device = nullptr;
  D3DXMATRIX view, projection;
  TextureBank bank;
  // File names are appended directly, with no separator added here.
  const std::string folder = texture_fixtures::TestFileFolder();
};

TEST_F(BankOnDevice, AGroupStopsAtItsFirstMissingFrameAndFramesWrap) {
  for (int frame : {0, 1, 2, 4, 5, 6}) WriteFrame(folder + "gap00" + std::to_string(frame) + ".dds", Solid(0xFF808080u));
  ASSERT_EQ(bank.InitGroups(1, device), 0);
  // The result is the HRESULT form of Win32's file-not-found error, caused by the absent frame 3.
  // Frames 4 to 6 stay unloaded although their files exist.
  EXPECT_EQ(bank.LoadGroup(0, 7, 1, (folder + "gap").c_str()), static_cast<HRESULT>(0x80070002u));
  for (int frame = 0; frame < 7; ++frame) EXPECT_EQ(bank.FrameTexture(0, frame) != nullptr, frame < 3) << frame;
  // Wrapping uses the 7 frames asked for, not the 3 loaded: 9 % 7 = 2, whereas 9 % 3 would give
  // frame 0.
  EXPECT_EQ(bank.FrameTexture(0, 9), bank.FrameTexture(0, 2));
}

TEST_F(BankOnDevice, AFullBatchDrawsTheQuadsItKeptAndAnEmptyFlushDrawsNothing) {
  WriteFrame(folder + "red000.dds", Solid(0xFFFF0000u));
  ASSERT_EQ(bank.InitGroups(1, device), 0);
  // The batch holds two quads, so of the three added below the one at x -10 is dropped, though
  // AddQuad still answers 0.
  ASSERT_EQ(bank.LoadGroup(0, 1, 2, (folder + "red").c_str()), 0);
  for (float x : {10.0f, 0.0f, -10.0f}) {
    EXPECT_EQ(bank.AddQuad(0, Corner(x - 2, 2, 0, 0), Corner(x + 2, 2, 1, 0), Corner(x - 2, -2, 0, 1),
                           Corner(x + 2, -2, 1, 1)),
              0);
  }
  D3DXMATRIX identity;
  device->SetTransform(D3DTS_WORLD, D3DXMatrixIdentity(&identity));
  Draw([&] { bank.FlushGroup(0, 0); });
  EXPECT_EQ(PixelAt(10, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(0, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(-10, 0), Background);
  EXPECT_EQ(PixelAt(11.5f, 1.5f), 0xFF0000u);  // both triangles of the quad
  EXPECT_EQ(PixelAt(8.5f, -1.5f), 0xFF0000u);

  // The first flush emptied the batch. Clearing the stage beforehand means that a texture bound by
  // the second flush would show up in StageTexture.
  device->SetTexture(0, nullptr);
  Draw([&] { bank.FlushGroup(0, 0); });
  EXPECT_EQ(PixelAt(10, 0), Background);
  EXPECT_EQ(StageTexture(), nullptr);
}

struct Line {
  std::string text;
  float z;
  // The expected grid cell for each character, counted row by row: cell % 10 is the column and
  // cell / 10 the row.
  std::vector<WORD> cells;
};

TEST_F(BankOnDevice, GlyphTextPutsEachCharacterOnItsCellUpright) {
  WriteFrame(folder + "number000.dds", GlyphGrid());
  WriteFrame(folder + "number001.dds", GlyphGrid());
  ASSERT_EQ(bank.InitGroups(1, device), 0);
  ASSERT_EQ(bank.LoadGroup(0, 2, 1, (folder + "number").c_str()), 0);
  IDirect3DTexture9* glyphs = bank.FrameTexture(0, 1);
  // A cell is the character code minus 55, so 'B' (66) is 11. The space gives 65513, whose row
  // 6551 folds to 6551 % 8 = 7, hence cell 73.
  const Line lines[] = {
      {std::string("BEST^^") + char(56) + char(57) + char(58) + char(55), -5, {11, 14, 28, 29, 39, 39, 1, 2, 3, 0}},
      {" }~", 5, {73, 70, 71}},
  };
  constexpr float X = 9, Width = 2, Height = 2.5f;
  Draw([&] {
    for (const Line& line : lines) DrawGlyphText(line.text.c_str(), X, line.z, 0, Width, Height, 0, device, glyphs);
  });
  ASSERT_TRUE(context.SavePng(folder + "glyph_line.png"));

  for (const Line& line : lines) {
    for (size_t i = 0; i < line.cells.size(); ++i) {
      SCOPED_TRACE(line.text + " character " + std::to_string(i));
      // A point at (across, down) of the cell sits there on the screen:
      // screen right is -x and screen down is +z.
      auto onScreen = [&](float across, float down) {
        // Glyphs are centred on X - i * Width, so the left edge is half a width towards +x. For i
        // = 3 and across 0.7, x is 9 - 6 + 1 - 1.4 = 2.6.
        return PixelAt(X - i * Width + Width / 2 - across * Width, line.z - Height / 2 + down * Height);
      };
      // 0.7 lies beyond the mark's third of the cell and 0.12 inside it, so a mirrored or
      // upside-down glyph would fail one of the two checks.
      EXPECT_EQ(onScreen(0.7f, 0.7f), CellColour(line.cells[i] % 10, line.cells[i] / 10));
      EXPECT_EQ(onScreen(0.12f, 0.12f), 0u);  // the mark: top left
    }
  }
  D3DXMATRIX world;
  device->GetTransform(D3DTS_WORLD, &world);
  // The world matrix is left at the last glyph drawn, the third character of the second line: 9 -
  // 2 * 2 = 5 in x and the line's z of 5.
  EXPECT_EQ(world._41, X - 2 * Width);
  EXPECT_EQ(world._43, 5.0f);
}

TEST_F(BankOnDevice, AnEmptyTextSetsTheTextureAndDrawsNothing) {
  WriteFrame(folder + "empty000.dds", GlyphGrid());
  ASSERT_EQ(bank.InitGroups(1, device), 0);
  ASSERT_EQ(bank.LoadGroup(0, 1, 1, (folder + "empty").c_str()), 0);
  // With the stage emptied first, the texture found afterwards can only come from the
  // DrawGlyphText call.
  device->SetTexture(0, nullptr);
  Draw([&] { DrawGlyphText("", 0, 0, 0, 10, 10, 0, device, bank.FrameTexture(0, 0)); });
  EXPECT_EQ(StageTexture(), bank.FrameTexture(0, 0));
  EXPECT_EQ(PixelAt(0, 0), Background);
}

}  // namespace
