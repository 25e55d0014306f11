// Textures: every format the game and its loaders lock, levels, sub-rectangles, pools and sampling defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using d3d9_test::Near;
using d3d9_test::ScreenVertex;
using karnoby_test::TestDevice;

// Draws small textures over a 16x16 back buffer and compares the pixels read back, and checks the
// return codes of creating, locking and unlocking them. SetUp gives the tests the same starting
// point: a black target, alpha blending on, and texture alpha multiplied by vertex alpha. The
// drawing tests fill a texture through LockRect, unlock it, pass it to DrawScreenQuad and read the
// result with test_.Pixel, so a wrong layout, format or sampling default shows up as a wrong
// colour. The others look only at return codes, level descriptions and reference counts.
constexpr UINT kSize = 16;

class TextureTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test runs without a device.
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
    // Blending over black makes texture alpha visible as brightness: a red of 0xFF with alpha 0x80
    // lands as 0x80. Without it the alpha formats could not be told from the opaque ones.
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Direct3D's default alpha operation takes the first argument alone. Modulating by the diffuse
    // alpha of 0xFF used below leaves the texel's alpha unchanged.
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  }

  // Draws the texture over the whole back buffer, texel-aligned, v from 0 at the top.
  void DrawScreenQuad(IDirect3DTexture9* texture, float uScale = 1.0f, float vScale = 1.0f) {
    // Direct3D 9 puts pixel centres at whole coordinates, so the quad runs from -0.5 to 15.5.
    // Pixel 5 then samples u = 5.5 / 16, which in a 4-texel row is 1.375, inside texel 1.
    const float e = kSize - 0.5f;
    const ScreenVertex quad[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                                  {e, -0.5f, 0, 1, 0xFFFFFFFF, uScale, 0},
                                  {-0.5f, e, 0, 1, 0xFFFFFFFF, 0, vScale},
                                  {e, e, 0, 1, 0xFFFFFFFF, uScale, vScale}};
    device_->SetTexture(0, texture);
    device_->SetFVF(d3d9_test::kScreenFvf);
    ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]), D3D_OK);
  }

  // The caller owns the returned reference and must release it. EXPECT is used because
  // GoogleTest's ASSERT macros only work in functions that return void.
  IDirect3DTexture9* MakeTexture(UINT size, UINT levels, D3DFORMAT format, D3DPOOL pool = D3DPOOL_MANAGED) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device_->CreateTexture(size, size, levels, 0, format, pool, &texture, nullptr), D3D_OK);
    return texture;
  }

  TestDevice test_{{.width = kSize, .height = kSize}};
  // Borrowed from test_, so the fixture does not release it.
  IDirect3DDevice9* device_ = nullptr;
};

// One texel value repeated over a 4x4 level (or one 4x4 block), and what it shows over black.
struct FormatCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  D3DFORMAT format;
  // Bytes are in memory order, low byte first: 0x20, 0x40, 0xFF, 0x80 is the A8R8G8B8 value
  // 0x80FF4020.
  std::vector<BYTE> texel;  // one texel, or one compressed block
  // The colour after blending over black, as ARGB, not the raw texel.
  std::uint32_t shown;
};

// WithParamInterface is mixed in rather than TestWithParam, because the latter derives from
// ::testing::Test and TextureTest already does.
class TextureFormatTest : public TextureTest, public ::testing::WithParamInterface<FormatCase> {};

// A later lock reads back the very bytes written, though the texture keeps
// them only in OpenGL between locks.
TEST_P(TextureFormatTest, LockedTexelsDrawAsTheirColourAndLockAgainAsWritten) {
  const FormatCase& c = GetParam();
  IDirect3DTexture9* texture = MakeTexture(4, 1, c.format);
  ASSERT_NE(texture, nullptr);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // DXT formats store 4x4 texels as one block, so this whole level is one row holding one block: 8
  // bytes for DXT1, 16 for DXT3 and DXT5.
  const bool block = c.format == D3DFMT_DXT1 || c.format == D3DFMT_DXT3 || c.format == D3DFMT_DXT5;
  const int rows = block ? 1 : 4;
  for (int y = 0; y < rows; ++y) {
    // Rows are stepped by Pitch, which may be larger than the texels in a row need.
    BYTE* row = static_cast<BYTE*>(locked.pBits) + y * locked.Pitch;
    for (int x = 0; x < (block ? 1 : 4); ++x) std::memcpy(row + x * c.texel.size(), c.texel.data(), c.texel.size());
  }
  // Taken before UnlockRect, since pBits is only valid while the level is locked. The copy spans
  // full pitches, so any row padding is compared too.
  const std::vector<BYTE> written(static_cast<BYTE*>(locked.pBits),
                                  static_cast<BYTE*>(locked.pBits) + rows * static_cast<size_t>(locked.Pitch));
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  DrawScreenQuad(texture);
  // Pixel (5, 9) falls in texel (1, 2). The slack of 3 leaves room for rounding when narrow
  // channels are widened and blended.
  EXPECT_TRUE(Near(test_.Pixel(5, 9), c.shown, 3)) << std::hex << test_.Pixel(5, 9) << " expected " << c.shown;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const std::vector<BYTE> readBack(static_cast<BYTE*>(locked.pBits), static_cast<BYTE*>(locked.pBits) + written.size());
  EXPECT_EQ(readBack, written);
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  texture->Release();
}

// Expected colours are channel times alpha. For A4R4G4B4 the bytes form 0x8F42: alpha 8 widens to
// 0x88, red F to 0xFF and green 4 to 0x44, so red shows as 0x88 and green as 0x44 * 0x88 / 0xFF =
// 0x24. The X formats carry a zero alpha bit or byte that must be ignored, or they would draw
// black.
INSTANTIATE_TEST_SUITE_P(
    Texture, TextureFormatTest,
    ::testing::Values(
        FormatCase{"A8R8G8B8", D3DFMT_A8R8G8B8, {0x20, 0x40, 0xFF, 0x80}, 0xFF802010},
        FormatCase{"X8R8G8B8", D3DFMT_X8R8G8B8, {0x20, 0x40, 0xFF, 0x00}, 0xFFFF4020},
        FormatCase{"A4R4G4B4", D3DFMT_A4R4G4B4, {0x42, 0x8F}, 0xFF882412},  // a 8, r F, g 4, b 2
        FormatCase{"R5G6B5", D3DFMT_R5G6B5, {0x10, 0xFC}, 0xFFFF8284},      // r 31, g 32, b 16
        FormatCase{"A1R5G5B5_clear", D3DFMT_A1R5G5B5, {0x00, 0x7C}, 0xFF000000},
        FormatCase{"A1R5G5B5_opaque", D3DFMT_A1R5G5B5, {0x00, 0xFC}, 0xFFFF0000},
        FormatCase{"X1R5G5B5", D3DFMT_X1R5G5B5, {0x00, 0x7C}, 0xFFFF0000},
        // Colour 0 red, colour 1 blue, every index 0.
        FormatCase{"DXT1", D3DFMT_DXT1, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, 0xFFFF0000},
        // Colour 0 <= colour 1 and every index 3: transparent black.
        FormatCase{"DXT1_transparent", D3DFMT_DXT1, {0x1F, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF000000},
        FormatCase{"DXT3",
                   D3DFMT_DXT3,
                   {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0},
                   0xFF880000},
        FormatCase{
            "DXT5", D3DFMT_DXT5, {0x80, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, 0xFF800000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureTest, RowsRunTopDownAndSubRectanglesLandInPlace) {
  IDirect3DTexture9* texture = MakeTexture(4, 1, D3DFMT_X8R8G8B8);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // Clears the level first, so that the black checks below don't depend on what a new texture
  // holds.
  std::memset(locked.pBits, 0, 4 * static_cast<size_t>(locked.Pitch));
  texture->UnlockRect(0);
  // Right and bottom are exclusive, so this covers columns 2 and 3 of row 0.
  const RECT corner = {2, 0, 4, 1};  // top right
  ASSERT_EQ(texture->LockRect(0, &locked, &corner, 0), D3D_OK);
  // A sub-rectangle lock points pBits at the rectangle's own first texel, so index 0 is column 2
  // of the level.
  auto* texels = static_cast<DWORD*>(locked.pBits);
  texels[0] = texels[1] = 0xFFFFFFFF;
  texture->UnlockRect(0);
  DrawScreenQuad(texture);
  // Each texel covers 4x4 pixels. (12, 1) is in the white corner, (12, 14) would be white if rows
  // ran bottom up, and (3, 1) would be white if the rectangle's left edge were ignored.
  EXPECT_EQ(test_.Pixel(12, 1), 0xFFFFFFFFu);
  EXPECT_EQ(test_.Pixel(12, 14), 0xFF000000u);
  EXPECT_EQ(test_.Pixel(3, 1), 0xFF000000u);
  texture->Release();
}

TEST_F(TextureTest, CoordinatesWrapByDefault) {
  IDirect3DTexture9* texture = MakeTexture(2, 1, D3DFMT_X8R8G8B8);
  D3DLOCKED_RECT locked{};
  texture->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < 2; ++y) {
    auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    row[0] = 0xFFFF0000;
    row[1] = 0xFF00FF00;
  }
  texture->UnlockRect(0);
  // With u running from 0 to 2, each texel is 4 pixels wide. Pixel 9 has u = 9.5 / 8 = 1.1875,
  // which wraps to 0.1875 and gives red; clamping would give green.
  DrawScreenQuad(texture, 2.0f, 2.0f);  // two repeats across
  EXPECT_EQ(test_.Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(test_.Pixel(5, 1), 0xFF00FF00u);
  EXPECT_EQ(test_.Pixel(9, 1), 0xFFFF0000u);
  EXPECT_EQ(test_.Pixel(13, 1), 0xFF00FF00u);
  texture->Release();
}

TEST_F(TextureTest, WithoutAMipFilterOnlyTheTopLevelIsSampled) {
  // Zero levels asks for the full chain: 64, 32, 16, 8, 4, 2, 1.
  IDirect3DTexture9* texture = MakeTexture(64, 0, D3DFMT_X8R8G8B8);
  ASSERT_EQ(texture->GetLevelCount(), 7u);
  for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 64u >> level);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y) {
      auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
      // Green marks the top level and red the rest, so one pixel tells whether a smaller level was
      // sampled.
      for (UINT x = 0; x < desc.Width; ++x) row[x] = level == 0 ? 0xFF00FF00 : 0xFFFF0000;
    }
    texture->UnlockRect(level);
  }
  DrawScreenQuad(texture);  // 64 texels onto 16 pixels
  EXPECT_EQ(test_.Pixel(8, 8), 0xFF00FF00u);
  // Four texels per pixel point to level 2, which is red.
  device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
  DrawScreenQuad(texture);
  EXPECT_EQ(test_.Pixel(8, 8), 0xFFFF0000u) << "a mip filter picks a smaller level";
  texture->Release();
}

TEST_F(TextureTest, LevelSurfacesLockTheirLevelAndHoldTheTexture) {
  IDirect3DTexture9* texture = MakeTexture(8, 2, D3DFMT_A8R8G8B8);
  IDirect3DSurface9* surface = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(1, &surface), D3D_OK);
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  EXPECT_EQ(desc.Width, 4u);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(locked.Pitch, 16);
  // The surface and the texture share one lock state per level, so the second lock is refused
  // through either interface.
  EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL) << "already locked";
  EXPECT_EQ(surface->UnlockRect(), D3D_OK);
  // The surface's reference keeps the texture alive, so one remains here and the surface's own
  // release drops the last.
  EXPECT_EQ(texture->Release(), 1u);
  EXPECT_EQ(surface->Release(), 0u);
}

TEST_F(TextureTest, DefaultPoolTexturesLockOnlyWhenDynamic) {
  IDirect3DTexture9* fixed = MakeTexture(4, 1, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT);
  D3DLOCKED_RECT locked{};
  EXPECT_EQ(fixed->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  fixed->Release();
  IDirect3DTexture9* dynamic = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &dynamic, nullptr),
            D3D_OK);
  // D3DLOCK_DISCARD is valid only for dynamic resources.
  EXPECT_EQ(dynamic->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD), D3D_OK);
  dynamic->UnlockRect(0);
  dynamic->Release();
}

TEST_F(TextureTest, BadRequestsAreRefused) {
  IDirect3DTexture9* texture = nullptr;
  D3DCAPS9 caps{};
  device_->GetDeviceCaps(&caps);
  EXPECT_EQ(device_->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(
      device_->CreateTexture(caps.MaxTextureWidth * 2, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
      D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &texture, nullptr), D3DERR_INVALIDCALL);
  texture = MakeTexture(8, 1, D3DFMT_A8R8G8B8);
  D3DLOCKED_RECT locked{};
  // Right edge 9 lies one past the 8-texel width.
  const RECT outside = {4, 4, 9, 8};
  EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  // Both locks above failed, so nothing is locked and there is nothing to unlock.
  EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL);
  texture->Release();
}

}  // namespace
