// A draw's states hold whatever other OpenGL work the device did since the
// last draw: clears, presents, texture uploads and creation, and writes into
// the back buffer all touch OpenGL state of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using d3d9_test::Near;
using d3d9_test::ScreenVertex;
using karnoby_test::TestDevice;

constexpr UINT kSize = 16;

class DrawStateTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetFVF(d3d9_test::kScreenFvf);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
    spare_ = SolidTexture(0xFF0000FF);
  }
  void TearDown() override {
    for (IDirect3DTexture9* texture : textures_) texture->Release();
  }

  // A one-texel texture of one colour, released with the fixture.
  IDirect3DTexture9* SolidTexture(D3DCOLOR colour) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    Fill(texture, colour);
    textures_.push_back(texture);
    return texture;
  }

  static void Fill(IDirect3DTexture9* texture, D3DCOLOR colour) {
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    *static_cast<DWORD*>(locked.pBits) = colour;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  }

  // A texture made before any draw and never drawn with.
  IDirect3DTexture9* Spare() const { return spare_; }

  // A quad over the whole back buffer at depth `z`.
  void DrawQuad(D3DCOLOR colour, float z = 0.5f) {
    const float e = kSize - 0.5f;
    const ScreenVertex quad[4] = {{-0.5f, -0.5f, z, 1, colour, 0, 0},
                                  {e, -0.5f, z, 1, colour, 1, 0},
                                  {-0.5f, e, z, 1, colour, 0, 1},
                                  {e, e, z, 1, colour, 1, 1}};
    ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]), D3D_OK);
  }

 protected:
  TestDevice test_{{.width = kSize, .height = kSize}};
  IDirect3DDevice9* device_ = nullptr;
  std::vector<IDirect3DTexture9*> textures_;
  IDirect3DTexture9* spare_ = nullptr;
};

// A state that changes what a white quad leaves at two pixels.
struct StateCase {
  const char* name;
  std::function<void(DrawStateTest&, IDirect3DDevice9*)> set;
  // Draws after the interruption; by default one white quad.
  std::function<void(DrawStateTest&)> draw;
  std::uint32_t left;   // at (3, 8)
  std::uint32_t right;  // at (12, 8)
};

// OpenGL work between two draws that leaves the pixels at (3, 8) and (12, 8) alone.
struct Interruption {
  const char* name;
  std::function<void(DrawStateTest&, IDirect3DDevice9*)> run;
};

class DrawStateCaseTest : public DrawStateTest,
                          public ::testing::WithParamInterface<std::tuple<StateCase, Interruption>> {};

TEST_P(DrawStateCaseTest, StatesHoldAcrossTheInterruption) {
  const auto& [state, interruption] = GetParam();
  state.set(*this, device_);
  DrawQuad(0xFF000000, 1.0f);  // draws with the state before the interruption
  interruption.run(*this, device_);
  if (state.draw) {
    state.draw(*this);
  } else {
    DrawQuad(0xFFFFFFFF);
  }
  EXPECT_TRUE(Near(test_.Pixel(3, 8), state.left, 0)) << std::hex << test_.Pixel(3, 8);
  EXPECT_TRUE(Near(test_.Pixel(12, 8), state.right, 0)) << std::hex << test_.Pixel(12, 8);
}

const StateCase kStates[] = {
    {"colour_write_mask",
     [](DrawStateTest&, IDirect3DDevice9* device) {
       device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_ALPHA);
     },
     nullptr, 0xFF00FF00, 0xFF00FF00},
    // Green at 0.7 then red at 0.8: red shows only if the green left no depth behind.
    {"depth_writes_off",
     [](DrawStateTest&, IDirect3DDevice9* device) { device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE); },
     [](DrawStateTest& test) {
       test.DrawQuad(0xFF00FF00, 0.7f);
       test.DrawQuad(0xFFFF0000, 0.8f);
     },
     0xFFFF0000, 0xFFFF0000},
    {"scissor",
     [](DrawStateTest&, IDirect3DDevice9* device) {
       const RECT left = {0, 0, 8, static_cast<LONG>(kSize)};
       device->SetScissorRect(&left);
       device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
     },
     nullptr, 0xFFFFFFFF, 0xFF000000},
    {"stage_0_texture",
     [](DrawStateTest& test, IDirect3DDevice9* device) { device->SetTexture(0, test.SolidTexture(0xFFFF0000)); },
     nullptr, 0xFFFF0000, 0xFFFF0000},
    // Stage 0 passes the diffuse colour on; stage 1 multiplies in its texture.
    {"stage_1_texture",
     [](DrawStateTest& test, IDirect3DDevice9* device) {
       device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
       device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
       device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
       device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
       device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
       device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
       device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
       device->SetTexture(1, test.SolidTexture(0xFF00FF00));
     },
     nullptr, 0xFF00FF00, 0xFF00FF00},
};

const Interruption kInterruptions[] = {
    {"clear_a_corner",
     [](DrawStateTest&, IDirect3DDevice9* device) {
       const D3DRECT corner = {0, 0, 1, 1};
       device->Clear(1, &corner, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF0000FF, 0.0f, 0);
     }},
    {"present",
     [](DrawStateTest&, IDirect3DDevice9* device) {
       ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
     }},
    {"create_a_texture", [](DrawStateTest& test, IDirect3DDevice9*) { test.SolidTexture(0xFF0000FF); }},
    {"upload_a_texture", [](DrawStateTest& test, IDirect3DDevice9*) { DrawStateTest::Fill(test.Spare(), 0xFF00FFFF); }},
    {"write_the_back_buffer",
     [](DrawStateTest&, IDirect3DDevice9* device) {
       IDirect3DSurface9* backBuffer = nullptr;
       ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
       const RECT corner = {0, 0, 1, 1};
       D3DLOCKED_RECT locked{};
       ASSERT_EQ(backBuffer->LockRect(&locked, &corner, 0), D3D_OK);
       *static_cast<DWORD*>(locked.pBits) = 0xFF0000FF;
       ASSERT_EQ(backBuffer->UnlockRect(), D3D_OK);
       backBuffer->Release();
     }},
};

INSTANTIATE_TEST_SUITE_P(DrawState, DrawStateCaseTest,
                         ::testing::Combine(::testing::ValuesIn(kStates), ::testing::ValuesIn(kInterruptions)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_after_" + std::get<1>(info.param).name;
                         });

// Direct3D's write mask: a channel left out keeps what the target held.
TEST_F(DrawStateTest, ColourWriteMaskKeepsTheChannelsLeftOut) {
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
  device_->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_BLUE);
  DrawQuad(0xFFFFFFFF);
  EXPECT_TRUE(Near(test_.Pixel(8, 8), 0xFFFF40FF, 0)) << std::hex << test_.Pixel(8, 8);
  device_->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  DrawQuad(0xFF000000);
  EXPECT_TRUE(Near(test_.Pixel(8, 8), 0xFFFF40FF, 0)) << "nothing written" << std::hex << test_.Pixel(8, 8);
  device_->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
  DrawQuad(0xFF000000);
  EXPECT_TRUE(Near(test_.Pixel(8, 8), 0xFF000000, 0)) << std::hex << test_.Pixel(8, 8);
}

}  // namespace
