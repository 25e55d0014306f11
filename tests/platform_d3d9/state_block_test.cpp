// State blocks: recording leaves the device alone; Capture and Apply cover
// exactly the recorded states, and applied states draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::TestDevice;

// Checks state blocks through the device's getters and through drawn pixels. A block is recorded
// between BeginStateBlock and EndStateBlock, or made whole by CreateStateBlock; Capture then
// refreshes its values from the device and Apply writes them back. The base fixture supplies the
// device and a recorded sample block, and a derived one adds a two-texel texture whose visible
// colour depends on stage and sampler states. Tests release the blocks they make, and one follows
// the reference counts down to the device itself.
class StateBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
  }

  DWORD RenderState(D3DRENDERSTATETYPE state) {
    // A value that the states tested here do not take, so a getter that writes nothing is noticed.
    DWORD value = 0xDEADBEEF;
    EXPECT_EQ(device_->GetRenderState(state, &value), D3D_OK);
    return value;
  }

  // Records the font's kind of block: depth off, point filtering, stage 1 off.
  IDirect3DStateBlock9* RecordOverlayBlock() {
    // From here to EndStateBlock the setters fill the block instead of changing the device.
    device_->BeginStateBlock();
    device_->SetRenderState(D3DRS_ZENABLE, FALSE);
    device_->SetRenderState(D3DRS_ALPHAREF, 8);
    device_->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    IDirect3DStateBlock9* block = nullptr;
    EXPECT_EQ(device_->EndStateBlock(&block), D3D_OK);
    // The caller owns the block and must release it.
    return block;
  }

  TestDevice test_{{.width = 32, .height = 32}};
  IDirect3DDevice9* device_ = nullptr;
};

TEST_F(StateBlockTest, RecordingDoesNotChangeTheDevice) {
  // These three values differ from the ones recorded next, so a recording that leaked into the
  // device would show.
  device_->SetRenderState(D3DRS_ALPHAREF, 16);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  IDirect3DStateBlock9* block = RecordOverlayBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(RenderState(D3DRS_ZENABLE), static_cast<DWORD>(D3DZB_TRUE));
  EXPECT_EQ(RenderState(D3DRS_ALPHAREF), 16u);
  DWORD filter = 0;
  device_->GetSamplerState(0, D3DSAMP_MINFILTER, &filter);
  EXPECT_EQ(filter, static_cast<DWORD>(D3DTEXF_LINEAR));
  DWORD colourOp = 0;
  device_->GetTextureStageState(1, D3DTSS_COLOROP, &colourOp);
  EXPECT_EQ(colourOp, static_cast<DWORD>(D3DTOP_MODULATE));
  block->Release();
}

// A red and a green texel, drawn point-sampled over the width with u from 0 to 2 and
// modulated or added with grey: at x = 20, wrapping shows the red texel, clamping the green.
class StateBlockPixelTest : public StateBlockTest {
 protected:
  void SetUp() override {
    StateBlockTest::SetUp();
    ASSERT_EQ(device_->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture_->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // The texture has a single row, so the pitch is not needed to reach the second texel.
    static_cast<DWORD*>(locked.pBits)[0] = 0xFFFF0000;
    static_cast<DWORD*>(locked.pBits)[1] = 0xFF00FF00;
    ASSERT_EQ(texture_->UnlockRect(0), D3D_OK);
    device_->SetTexture(0, texture_);
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetFVF(d3d9_test::kScreenFvf);
  }
  void TearDown() override {
    // Unbinding first drops the device's reference, so the Release below gives up the fixture's
    // own.
    device_->SetTexture(0, nullptr);
    if (texture_ != nullptr) texture_->Release();
  }

  // Pixel 20 has u = 2 x 20.5 / 32, about 1.28. Wrapping turns that into 0.28, in the red left
  // half; clamping holds it at the right edge, which is green. Each call clears and draws afresh,
  // so it can be repeated in a failure message.
  std::uint32_t DrawnAt20() {
    const float e = 32 - 0.5f;
    const d3d9_test::ScreenVertex quad[4] = {{-0.5f, -0.5f, 0, 1, 0xFF808080, 0, 0},
                                             {e, -0.5f, 0, 1, 0xFF808080, 2, 0},
                                             {-0.5f, e, 0, 1, 0xFF808080, 0, 1},
                                             {e, e, 0, 1, 0xFF808080, 2, 1}};
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]), D3D_OK);
    return test_.Pixel(20, 16);
  }

  IDirect3DTexture9* texture_ = nullptr;
};

// Full red times grey 0x80 leaves 0x80. Adding the grey to green instead gives 0x80 in red and
// blue, while green stays clamped at 0xFF.
constexpr std::uint32_t kRedModulated = 0xFF800000;
constexpr std::uint32_t kGreenModulated = 0xFF008000;
constexpr std::uint32_t kGreenAdded = 0xFF80FF80;

TEST_F(StateBlockPixelTest, RecordedStageAndSamplerStatesDrawOnlyOnceApplied) {
  // Makes sure that the default states, modulate and wrap, show red before anything is recorded.
  ASSERT_TRUE(d3d9_test::Near(DrawnAt20(), kRedModulated)) << std::hex << DrawnAt20();
  device_->BeginStateBlock();
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  IDirect3DStateBlock9* block = nullptr;
  ASSERT_EQ(device_->EndStateBlock(&block), D3D_OK);
  // Both recorded states would change this pixel, so red proves that neither has reached the
  // drawing.
  EXPECT_TRUE(d3d9_test::Near(DrawnAt20(), kRedModulated)) << "recording drew: " << std::hex << DrawnAt20();
  block->Apply();
  // The colour needs both states: clamping alone would give dark green, and adding alone would not
  // give green at all.
  EXPECT_TRUE(d3d9_test::Near(DrawnAt20(), kGreenAdded)) << std::hex << DrawnAt20();
  block->Release();
}

// How a block comes to hold sampler 0's addressing.
struct SamplerBlockCase {
  const char* name;
  // A plain function pointer is enough, as the lambdas below capture nothing. The test that calls
  // it releases the block.
  IDirect3DStateBlock9* (*make)(IDirect3DDevice9* device);
};

// Joins the texture fixture to a parameter, so that the same test runs once for each way of making
// a block.
class SamplerBlockTest : public StateBlockPixelTest, public ::testing::WithParamInterface<SamplerBlockCase> {};

TEST_P(SamplerBlockTest, CapturesAndRestoresSamplerStates) {
  // Clamping is set before the block is made, since CreateStateBlock takes its values at that
  // moment.
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  IDirect3DStateBlock9* block = GetParam().make(device_);
  ASSERT_NE(block, nullptr);
  // The recorded block holds wrapping until now; Capture replaces it with the device's clamping.
  // For the created blocks it reads the same value again.
  ASSERT_EQ(block->Capture(), D3D_OK);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  // Shows that the device has really gone back to wrapping, so the green below can come from Apply
  // alone.
  ASSERT_TRUE(d3d9_test::Near(DrawnAt20(), kRedModulated)) << std::hex << DrawnAt20();
  block->Apply();
  DWORD address = 0;
  device_->GetSamplerState(0, D3DSAMP_ADDRESSU, &address);
  EXPECT_EQ(address, static_cast<DWORD>(D3DTADDRESS_CLAMP));
  // The getter could be right while drawing still used the old sampler, so the pixel is checked as
  // well.
  EXPECT_TRUE(d3d9_test::Near(DrawnAt20(), kGreenModulated)) << std::hex << DrawnAt20();
  block->Release();
}

INSTANTIATE_TEST_SUITE_P(StateBlock, SamplerBlockTest,
                         ::testing::Values(SamplerBlockCase{"all",
                                                            [](IDirect3DDevice9* device) {
                                                              IDirect3DStateBlock9* block = nullptr;
                                                              device->CreateStateBlock(D3DSBT_ALL, &block);
                                                              return block;
                                                            }},
                                           SamplerBlockCase{"pixel",
                                                            [](IDirect3DDevice9* device) {
                                                              IDirect3DStateBlock9* block = nullptr;
                                                              // Sampler addressing belongs to the pixel states, so
                                                              // this smaller kind of block must hold it too.
                                                              device->CreateStateBlock(D3DSBT_PIXELSTATE, &block);
                                                              return block;
                                                            }},
                                           SamplerBlockCase{"recorded",
                                                            [](IDirect3DDevice9* device) {
                                                              device->BeginStateBlock();
                                                              // Wrapping is recorded on purpose: if Capture did
                                                              // not replace it, Apply would bring back wrapping
                                                              // and the test would fail.
                                                              device->SetSamplerState(0, D3DSAMP_ADDRESSU,
                                                                                      D3DTADDRESS_WRAP);
                                                              IDirect3DStateBlock9* block = nullptr;
                                                              device->EndStateBlock(&block);
                                                              return block;
                                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateBlockTest, ApplySetsOnlyWhatWasRecorded) {
  IDirect3DStateBlock9* block = RecordOverlayBlock();
  // Set after the recording and absent from the block, so Apply must leave it alone.
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  ASSERT_EQ(block->Apply(), D3D_OK);
  EXPECT_EQ(RenderState(D3DRS_ZENABLE), static_cast<DWORD>(D3DZB_FALSE));
  EXPECT_EQ(RenderState(D3DRS_ALPHAREF), 8u);
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_SRCALPHA)) << "outside the block";
  block->Release();
}

TEST_F(StateBlockTest, CaptureSavesAndApplyRestores) {
  IDirect3DStateBlock9* saved = RecordOverlayBlock();
  device_->SetRenderState(D3DRS_ALPHAREF, 16);
  device_->SetRenderState(D3DRS_ZENABLE, TRUE);
  // Capture keeps the block's list of states but takes new values: alpha reference 8 becomes 16,
  // and depth off becomes on.
  ASSERT_EQ(saved->Capture(), D3D_OK);
  device_->SetRenderState(D3DRS_ALPHAREF, 200);
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  // Lighting is not in the block's list, so neither Capture nor Apply may touch it.
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  ASSERT_EQ(saved->Apply(), D3D_OK);
  EXPECT_EQ(RenderState(D3DRS_ALPHAREF), 16u);
  EXPECT_EQ(RenderState(D3DRS_ZENABLE), static_cast<DWORD>(D3DZB_TRUE));
  EXPECT_EQ(RenderState(D3DRS_LIGHTING), static_cast<DWORD>(FALSE)) << "not captured";
  saved->Release();
}

TEST_F(StateBlockTest, RestoredStateDraws) {
  d3d9_test::LookDownZ(device_);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->BeginStateBlock();
  // Culls anticlockwise triangles, which keeps the clockwise quad that DrawColourQuad draws.
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  IDirect3DStateBlock9* block = nullptr;
  ASSERT_EQ(device_->EndStateBlock(&block), D3D_OK);
  block->Capture();
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);  // would cull the quad
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  d3d9_test::DrawColourQuad(device_, 20, 10, 0xFF00FF00);
  // The culled quad wrote neither colour nor depth, so the second draw needs no new clear.
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF000000u);
  block->Apply();
  d3d9_test::DrawColourQuad(device_, 20, 10, 0xFF00FF00);
  // Green shows that Apply changed the culling used for drawing, not just the value a getter
  // returns.
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF00FF00u);
  block->Release();
}

// The alpha reference is a pixel state and lighting a vertex state. The block takes its values on
// creation, without a call to Capture, so Apply brings back 33 but leaves lighting at the later
// TRUE.
TEST_F(StateBlockTest, CreatedBlocksCaptureTheirKindOfState) {
  device_->SetRenderState(D3DRS_ALPHAREF, 33);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  IDirect3DStateBlock9* pixel = nullptr;
  ASSERT_EQ(device_->CreateStateBlock(D3DSBT_PIXELSTATE, &pixel), D3D_OK);
  device_->SetRenderState(D3DRS_ALPHAREF, 1);
  device_->SetRenderState(D3DRS_LIGHTING, TRUE);
  pixel->Apply();
  EXPECT_EQ(RenderState(D3DRS_ALPHAREF), 33u);
  EXPECT_EQ(RenderState(D3DRS_LIGHTING), static_cast<DWORD>(TRUE));
  pixel->Release();
}

TEST_F(StateBlockTest, BlocksHoldTheDeviceAndTheirTextures) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  device_->BeginStateBlock();
  device_->SetTexture(0, texture);
  IDirect3DStateBlock9* block = nullptr;
  device_->EndStateBlock(&block);
  // Two references, the test's and the block's, go down to one. After this the pointer stays valid
  // because the block holds the texture.
  EXPECT_EQ(texture->Release(), 1u) << "the block keeps the texture";
  block->Apply();
  IDirect3DBaseTexture9* bound = nullptr;
  device_->GetTexture(0, &bound);
  EXPECT_EQ(bound, static_cast<IDirect3DBaseTexture9*>(texture));
  // GetTexture added a reference of its own, which has to be returned.
  bound->Release();
  EXPECT_EQ(block->Release(), 0u);
  // A count of 0 shows that the released block no longer holds the device.
  EXPECT_EQ(test_.ReleaseDevice(), 0u);
}

TEST_F(StateBlockTest, RecordingCannotNest) {
  ASSERT_EQ(device_->BeginStateBlock(), D3D_OK);
  // The refused call must not end the first recording, which EndStateBlock closes normally below.
  EXPECT_EQ(device_->BeginStateBlock(), D3DERR_INVALIDCALL);
  IDirect3DStateBlock9* block = nullptr;
  EXPECT_EQ(device_->EndStateBlock(&block), D3D_OK);
  // No recording is open any more. The block pointer has to survive this failure, as the Release
  // after it still uses it.
  EXPECT_EQ(device_->EndStateBlock(&block), D3DERR_INVALIDCALL);
  block->Release();
}

}  // namespace
