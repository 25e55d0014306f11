// Texture-stage operations, shown over black with source-alpha blending so
// that both the colour and the alpha a stage produces reach the pixel.
#include <gtest/gtest.h>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using d3d9_test::Near;
using karnoby_test::TestDevice;

// Runs texture-stage set-ups on one known texel, diffuse colour and texture factor, and compares
// the pixel with a value worked out by hand. The fixture binds nothing but prepares the texture,
// the blending and a black target, so the shown colour is the stage's colour times its alpha. The
// parameterised test loads two stages from a table entry, binds the texture to both and draws; the
// other tests cover drawing without a texture and an operation that validation rejects.
constexpr D3DCOLOR kTexel = 0x8040C020;    // a 0x80, r 0x40, g 0xC0, b 0x20
constexpr D3DCOLOR kDiffuse = 0xFF808080;  // opaque grey
constexpr D3DCOLOR kFactor = 0x40FF0000;   // the texture factor

struct Stage {
  DWORD colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2;
};

struct StageCase {
  const char* name;
  Stage first;
  Stage second;  // colour op DISABLE leaves one stage
  std::uint32_t shown;
};

// A disabled colour operation ends the chain, so the result of the stage before goes on to
// blending.
constexpr Stage kOff = {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_CURRENT};
constexpr DWORD T = D3DTA_TEXTURE, D = D3DTA_DIFFUSE, F = D3DTA_TFACTOR, C = D3DTA_CURRENT;

class StageTest : public ::testing::TestWithParam<StageCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
    // With a single texel, coordinates and filtering cannot change what is sampled.
    ASSERT_EQ(device_->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    texture_->LockRect(0, &locked, nullptr, 0);
    *static_cast<DWORD*>(locked.pBits) = kTexel;
    texture_->UnlockRect(0);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
    // Over black the destination term of the blend adds nothing: a stage result of 0x40 with alpha
    // 0x80 shows as about 0x20.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early, and then there may be no texture.
    if (texture_ != nullptr) texture_->Release();
  }

  void SetStage(DWORD stage, const Stage& s) {
    device_->SetTextureStageState(stage, D3DTSS_COLOROP, s.colourOp);
    device_->SetTextureStageState(stage, D3DTSS_COLORARG1, s.colourArg1);
    device_->SetTextureStageState(stage, D3DTSS_COLORARG2, s.colourArg2);
    device_->SetTextureStageState(stage, D3DTSS_ALPHAOP, s.alphaOp);
    device_->SetTextureStageState(stage, D3DTSS_ALPHAARG1, s.alphaArg1);
    device_->SetTextureStageState(stage, D3DTSS_ALPHAARG2, s.alphaArg2);
  }

  // Direct3D 9 has pixel centres at whole coordinates, so -0.5 to 7.5 covers the 8 pixels exactly.
  // The vertices are already in screen space with rhw 1, which skips transform and lighting.
  void DrawQuad(D3DCOLOR diffuse) {
    const d3d9_test::ScreenVertex quad[4] = {{-0.5f, -0.5f, 0, 1, diffuse, 0, 0},
                                             {7.5f, -0.5f, 0, 1, diffuse, 1, 0},
                                             {-0.5f, 7.5f, 0, 1, diffuse, 0, 1},
                                             {7.5f, 7.5f, 0, 1, diffuse, 1, 1}};
    device_->SetFVF(d3d9_test::kScreenFvf);
    ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]), D3D_OK);
  }

  TestDevice test_{{.width = 8, .height = 8}};
  IDirect3DDevice9* device_ = nullptr;
  IDirect3DTexture9* texture_ = nullptr;
};

TEST_P(StageTest, CombinesLikeDirect3D) {
  const StageCase& c = GetParam();
  SetStage(0, c.first);
  SetStage(1, c.second);
  device_->SetTexture(0, texture_);
  // Stage 1 gets the same texture, so a table entry may read it in either stage.
  device_->SetTexture(1, texture_);
  DWORD passes = 0;
  EXPECT_EQ(device_->ValidateDevice(&passes), D3D_OK);
  DrawQuad(kDiffuse);
  // The slack of 3 per channel covers rounding in the combiner and in the blend.
  EXPECT_TRUE(Near(test_.Pixel(4, 4), c.shown, 3)) << std::hex << test_.Pixel(4, 4) << " expected " << c.shown;
}

// Red in "game_modulate": 0x40 x 0x80 / 0xFF = 0x20, then alpha 0x80 halves it to 0x10. Cases that
// take alpha from the opaque diffuse show the colour unhalved: "add" clamps green 0xC0 + 0x80 to
// 0xFF, and "subtract" clamps green 0x80 - 0xC0 to 0. In "second_stage" the red factor keeps 0x40
// of red and removes green and blue, and the first stage's alpha halves it to 0x20.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageTest,
    ::testing::Values(
        StageCase{"game_modulate", {D3DTOP_MODULATE, T, D, D3DTOP_MODULATE, T, D}, kOff, 0xFF103008},
        StageCase{"select_texture", {D3DTOP_SELECTARG1, T, D, D3DTOP_SELECTARG1, T, D}, kOff, 0xFF206010},
        StageCase{"select_diffuse", {D3DTOP_SELECTARG2, T, D, D3DTOP_SELECTARG2, T, D}, kOff, 0xFF808080},
        StageCase{"modulate_2x", {D3DTOP_MODULATE2X, T, D, D3DTOP_SELECTARG2, T, D}, kOff, 0xFF40C020},
        StageCase{"add", {D3DTOP_ADD, T, D, D3DTOP_SELECTARG2, T, D}, kOff, 0xFFC0FFA0},
        StageCase{"subtract", {D3DTOP_SUBTRACT, D, T, D3DTOP_SELECTARG2, T, D}, kOff, 0xFF400060},
        StageCase{"texture_factor", {D3DTOP_SELECTARG1, F, D, D3DTOP_SELECTARG1, F, D}, kOff, 0xFF400000},
        StageCase{"blend_texture_alpha", {D3DTOP_BLENDTEXTUREALPHA, T, D, D3DTOP_SELECTARG2, T, D}, kOff, 0xFF60A050},
        StageCase{
            "complement", {D3DTOP_SELECTARG1, T | D3DTA_COMPLEMENT, D, D3DTOP_SELECTARG2, T, D}, kOff, 0xFFBF3FDF},
        StageCase{"alpha_replicate",
                  {D3DTOP_SELECTARG1, T | D3DTA_ALPHAREPLICATE, D, D3DTOP_SELECTARG2, T, D},
                  kOff,
                  0xFF808080},
        StageCase{"second_stage",
                  {D3DTOP_SELECTARG1, T, D, D3DTOP_SELECTARG1, T, D},
                  {D3DTOP_MODULATE, C, F, D3DTOP_SELECTARG1, C, F},
                  0xFF200000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, UntexturedDefaultStageShowsTheDiffuseColourAndAlpha) {
  // No texture is bound, so grey 0x80 at alpha 0x80 gives about 0x40.
  DrawQuad(0x80808080);
  EXPECT_TRUE(Near(test_.Pixel(4, 4), 0xFF404040, 3)) << std::hex << test_.Pixel(4, 4);
}

TEST_F(StageTest, UntexturedModulateReadsTheTextureAsWhite) {
  SetStage(0, {D3DTOP_MODULATE, T, D, D3DTOP_MODULATE, T, D});
  // White times red leaves red 0xFF, which alpha 0x80 brings down to 0x80; a texture read as black
  // would show nothing.
  DrawQuad(0x80FF0000);
  EXPECT_TRUE(Near(test_.Pixel(4, 4), 0xFF800000, 3)) << std::hex << test_.Pixel(4, 4);
}

TEST_F(StageTest, OperationsTheCombinerCannotDrawAreReported) {
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MULTIPLYADD);
  // A start value other than zero shows that the failing call really writes the count.
  DWORD passes = 5;
  EXPECT_EQ(device_->ValidateDevice(&passes), D3DERR_UNSUPPORTEDCOLOROPERATION);
  EXPECT_EQ(passes, 0u);
}

}  // namespace
