// Draws one small scene with most of the pipeline and saves it as
// d3d9_scene.png beside the test, for people to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::TestDevice;

// Renders a checkered floor in fog, a lit triangle, a translucent quad and a panel in screen
// coordinates into one picture, saves it and checks three pixels. The draw functions share the
// device's states and run in a fixed order: the floor turns fog on and changes the material, the
// triangle restores the fixed state, and the two blended shapes come last because blending needs
// what lies behind them. The camera and the checker texture are set up once by the test, which
// also releases the texture.
constexpr UINT kWidth = 320;
constexpr UINT kHeight = 240;
// A row of floor more than 800 units away.
constexpr UINT kFarFloorRow = 83;

// The caller owns the returned texture and must release it; null means that creation failed.
IDirect3DTexture9* MakeChecker(IDirect3DDevice9* device) {
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(8, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture, nullptr))) return nullptr;
  D3DLOCKED_RECT locked{};
  texture->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    // Integer division makes squares of 4 x 4 texels: texel (5, 1) gives 1 + 0, which is odd, so
    // it is dark. In 5-6-5 bits 0x4208 is red 8, green 16, blue 8, a grey of about a quarter.
    for (int x = 0; x < 8; ++x) row[x] = ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF : 0x4208;
  }
  texture->UnlockRect(0);
  return texture;
}

void DrawFloor(IDirect3DDevice9* device, IDirect3DTexture9* checker) {
  struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
  };
  // The floor is 800 by 1000 units with 40 by 50 texture repeats, so one repeat covers 20 units
  // either way and the squares stay square.
  const Vertex floor[4] = {{-400, 0, 0, 0, 1, 0, 0, 0},
                           {400, 0, 0, 0, 1, 0, 40, 0},
                           {-400, 0, 1000, 0, 1, 0, 0, 50},
                           {400, 0, 1000, 0, 1, 0, 40, 50}};
  D3DMATERIAL9 white{};
  white.Diffuse = white.Ambient = {1, 1, 1, 1};
  device->SetMaterial(&white);
  device->SetTexture(0, checker);
  // Fog stays on for the later draws, since SetFixedState does not touch it; the triangle and quad
  // lie well short of the 500 units where it starts.
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
  // Seen from above, far edge first, so that the strip is clockwise on screen.
  const Vertex strip[4] = {floor[2], floor[3], floor[0], floor[1]};
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(Vertex));
  // Unbind the checker so that the untextured shapes drawn next do not sample it.
  device->SetTexture(0, nullptr);
}

void DrawLitTriangle(IDirect3DDevice9* device) {
  struct Vertex {
    float x, y, z, nx, ny, nz;
  };
  // 1 / sqrt(2), so the normal has unit length and points straight back along the light's
  // direction: the diffuse factor is 0.5 + 0.5 = 1.
  const float n = 0.7071068f;
  const Vertex triangle[3] = {{-40, 0, 150, 0, n, n}, {-5, 0, 150, 0, n, n}, {-22, 35, 150, 0, n, n}};
  // The corners above run left, right, top, which is anticlockwise on screen and would be culled;
  // reversing them makes the triangle visible.
  const Vertex upright[3] = {triangle[2], triangle[1], triangle[0]};
  // Brings back the red material that the floor replaced with white.
  d3d9_test::SetFixedState(device, kWidth, kHeight);
  // The fixed state's white ambient would saturate the red material by itself and hide the effect
  // of the light.
  device->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, upright, sizeof(Vertex));
}

void DrawTranslucentQuad(IDirect3DDevice9* device) {
  // With lighting off the vertex colours are used, and their alpha 0x90 lets about 44 percent of
  // the background through.
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  const d3d9_test::ColourVertex quad[4] = {
      {0, 30, 120, 0x9000C0FF}, {30, 30, 120, 0x9000C0FF}, {0, 0, 120, 0x9000C0FF}, {30, 0, 120, 0x9000C0FF}};
  device->SetFVF(d3d9_test::kColourFvf);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
}

void DrawScreenPanel(IDirect3DDevice9* device) {
  const d3d9_test::ScreenVertex panel[4] = {{8, 8, 0, 1, 0xC0000000, 0, 0},
                                            {120, 8, 0, 1, 0xC0000000, 0, 0},
                                            {8, 40, 0, 1, 0xC0000000, 0, 0},
                                            {120, 40, 0, 1, 0xC0FFFF00, 0, 0}};
  // The panel has to cover the scene whatever depth is stored below it.
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  device->SetFVF(d3d9_test::kScreenFvf);
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, panel, sizeof panel[0]);
}

TEST(SceneImage, DrawsAndSavesAPicture) {
  TestDevice test({.width = kWidth, .height = kHeight});
  ASSERT_TRUE(test.Ok());
  IDirect3DDevice9* device = test.Device();
  d3d9_test::SetFixedState(device, kWidth, kHeight);
  const D3DMATRIX view = d3d9_test::LookAtLH({0, 60, -10}, {0, 0, 300}, {0, 1, 0});
  // pi / 4 is a 45 degree field of view, and 4 / 3 matches the 320 x 240 target.
  const D3DMATRIX projection = d3d9_test::PerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 1000.0f);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  IDirect3DTexture9* checker = MakeChecker(device);
  ASSERT_NE(checker, nullptr);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF6080C0, 1.0f, 0);
  DrawFloor(device, checker);
  DrawLitTriangle(device);
  DrawTranslucentQuad(device);
  DrawScreenPanel(device);
  ASSERT_EQ(device->EndScene(), D3D_OK);
  EXPECT_TRUE(test.SavePng("d3d9_scene.png"));
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // The near floor shows the checker; past 800 units it has faded into the fog colour, under the sky.
  EXPECT_FALSE(d3d9_test::Near(test.Pixel(kWidth / 2, kHeight - 2), 0xFF2F3737, 40));
  // The ray through this row falls less than 4 degrees below the horizontal from a height of 60,
  // so it meets the floor more than 900 units away, past the fog's end at 800.
  EXPECT_TRUE(d3d9_test::Near(test.Pixel(kWidth / 2, kFarFloorRow), 0xFF2F3737, 2))
      << std::hex << test.Pixel(kWidth / 2, kFarFloorRow);
  // Row 2 lies above the horizon and clear of the panel, so the clear colour must be there
  // exactly.
  EXPECT_EQ(test.Pixel(kWidth / 2, 2), 0xFF6080C0u);
  checker->Release();
}

}  // namespace
