// Pixels drawn by the fixed-function pipeline: lighting, fog, alpha test and
// blending, pre-transformed vertices, vertex blending, depth and culling.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using d3d9_test::ColourVertex;
using d3d9_test::DrawColourQuad;
using d3d9_test::FloatBits;
using d3d9_test::Near;
using d3d9_test::NormalVertex;
using karnoby_test::TestDevice;

constexpr UINT kSize = 64;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok()) << std::hex << test_.CreateResult();
    device_ = test_.Device();
    d3d9_test::SetFixedState(device_, kSize, kSize);
    d3d9_test::LookDownZ(device_);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
  }

  std::uint32_t Centre() const { return test_.Pixel(kSize / 2, kSize / 2); }

  TestDevice test_{{.width = kSize, .height = kSize}};
  IDirect3DDevice9* device_ = nullptr;
};

// Direct3D: colour = ambient x material ambient + light diffuse x material diffuse x max(0, N.L).
struct LightingCase {
  const char* name;
  D3DVECTOR normal;
  D3DCOLOR ambient;
  std::uint32_t expected;
};

class LightingTest : public RenderTest, public ::testing::WithParamInterface<LightingCase> {};

TEST_P(LightingTest, DiffuseFollowsTheNormal) {
  const LightingCase& c = GetParam();
  D3DMATERIAL9 material{};
  material.Diffuse = {0.0f, 0.0f, 1.0f, 1.0f};
  material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  device_->SetMaterial(&material);
  device_->SetRenderState(D3DRS_AMBIENT, c.ambient);
  const float s = 20.0f, z = 10.0f;
  const D3DVECTOR n = c.normal;
  const NormalVertex quad[4] = {
      {-s, s, z, n.x, n.y, n.z}, {s, s, z, n.x, n.y, n.z}, {-s, -s, z, n.x, n.y, n.z}, {s, -s, z, n.x, n.y, n.z}};
  device_->SetFVF(d3d9_test::kNormalFvf);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(NormalVertex)), D3D_OK);
  EXPECT_TRUE(Near(Centre(), c.expected)) << std::hex << Centre();
}

// The fixed light travels along (0, -0.7071, -0.7071): down and towards the camera, so it
// lights faces turned up and away from the camera.
INSTANTIATE_TEST_SUITE_P(Render, LightingTest,
                         ::testing::Values(LightingCase{"facing_the_camera", {0, 0, -1}, 0, 0xFF000000},
                                           LightingCase{"facing_away", {0, 0, 1}, 0, 0xFF0000B4},
                                           LightingCase{"facing_the_light", {0, 0.7071068f, 0.7071068f}, 0, 0xFF0000FF},
                                           LightingCase{"up", {0, 1, 0}, 0, 0xFF0000B4},
                                           LightingCase{"ambient_only", {0, 0, -1}, 0xFF404040, 0xFF404040},
                                           LightingCase{"ambient_plus_diffuse", {0, 0, 1}, 0xFF202020, 0xFF2020D4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, FixedStateLightsARedTriangle) {
  // Vertex colours are ignored while COLORVERTEX is off; white ambient lights the red material fully.
  struct Vertex {
    float x, y, z, nx, ny, nz;
    D3DCOLOR colour;
  };
  const Vertex triangle[3] = {
      {-8, 8, 10, 0, 0, -1, 0xFF00FF00}, {8, 8, 10, 0, 0, -1, 0xFF00FF00}, {0, -8, 10, 0, 0, -1, 0xFF00FF00}};
  device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(Vertex)), D3D_OK);
  EXPECT_TRUE(Near(Centre(), 0xFFFF0000)) << std::hex << Centre();
  EXPECT_EQ(test_.Pixel(2, 2), 0xFF0000FFu) << "outside the triangle stays clear";
}

TEST_F(RenderTest, VerticesWithoutNormalsGetAmbientOnly) {
  device_->SetRenderState(D3DRS_AMBIENT, 0xFF808080);
  DrawColourQuad(device_, 20.0f, 10.0f, 0xFF00FF00);
  EXPECT_TRUE(Near(Centre(), 0xFF800000)) << std::hex << Centre();
}

// Linear table fog from 500 to 800 by eye depth, in the fog colour 0xFF2F3737.
struct FogCase {
  float depth;
  float fog;  // share of the fog colour
};

class FogTest : public RenderTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, BlendsTowardsTheFogColourBetweenStartAndEnd) {
  const FogCase c = GetParam();
  device_->SetRenderState(D3DRS_FOGENABLE, TRUE);
  DrawColourQuad(device_, c.depth, c.depth, 0);
  const float red = 255.0f * (1.0f - c.fog) + 0x2F * c.fog;
  const float other = 0x37 * c.fog;
  const auto expected = D3DCOLOR_XRGB(static_cast<int>(std::lround(red)), static_cast<int>(std::lround(other)),
                                      static_cast<int>(std::lround(other)));
  EXPECT_TRUE(Near(Centre(), expected, 3)) << std::hex << Centre() << " expected " << expected;
}

INSTANTIATE_TEST_SUITE_P(Render, FogTest,
                         ::testing::Values(FogCase{100.0f, 0.0f}, FogCase{500.0f, 0.0f}, FogCase{575.0f, 0.25f},
                                           FogCase{650.0f, 0.5f}, FogCase{800.0f, 1.0f}, FogCase{900.0f, 1.0f}));

TEST_F(RenderTest, FogIsOffUntilEnabled) {
  DrawColourQuad(device_, 650.0f, 650.0f, 0);
  EXPECT_TRUE(Near(Centre(), 0xFFFF0000)) << std::hex << Centre();
}

// Unlit quads show their vertex colour and alpha over the blue clear colour.
struct AlphaCase {
  const char* name;
  D3DCOLOR colour;
  DWORD destBlend;
  std::uint32_t expected;
};

class AlphaTest : public RenderTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaTest, TestsThenBlends) {
  const AlphaCase& c = GetParam();
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_DESTBLEND, c.destBlend);
  DrawColourQuad(device_, 20.0f, 10.0f, c.colour);
  EXPECT_TRUE(Near(Centre(), c.expected)) << std::hex << Centre();
}

INSTANTIATE_TEST_SUITE_P(
    Render, AlphaTest,
    ::testing::Values(AlphaCase{"opaque", 0xFFFF0000, D3DBLEND_INVSRCALPHA, 0xFFFF0000},
                      AlphaCase{"half", 0x80FF0000, D3DBLEND_INVSRCALPHA, 0xFF80007F},
                      AlphaCase{"at_reference_rejected", 0x10FF0000, D3DBLEND_INVSRCALPHA, 0xFF0000FF},
                      AlphaCase{"above_reference_kept", 0x11FF0000, D3DBLEND_INVSRCALPHA, 0xFF1100EE},
                      AlphaCase{"additive", 0x80FF0000, D3DBLEND_ONE, 0xFF8000FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, PretransformedQuadMapsTexelsToPixels) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int y = 0; y < 4; ++y) {
    auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < 4; ++x) row[x] = D3DCOLOR_XRGB(x * 60, y * 60, 200);
  }
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  device_->SetTexture(0, texture);
  // Point sampling, and pixel centres at integers: the -0.5 shift puts texel i on pixel 10 + i.
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  const float left = 10 - 0.5f, top = 20 - 0.5f, right = left + 4, bottom = top + 4;
  const d3d9_test::ScreenVertex quad[4] = {{left, top, 0, 1, 0xFFFFFFFF, 0, 0},
                                           {right, top, 0, 1, 0xFFFFFFFF, 1, 0},
                                           {left, bottom, 0, 1, 0xFFFFFFFF, 0, 1},
                                           {right, bottom, 0, 1, 0xFFFFFFFF, 1, 1}};
  device_->SetFVF(d3d9_test::kScreenFvf);
  device_->SetRenderState(D3DRS_FOGENABLE, TRUE);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]), D3D_OK);
  const std::vector<std::uint32_t> pixels = test_.ReadBackBuffer();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(pixels[(20 + y) * kSize + 10 + x], D3DCOLOR_XRGB(x * 60, y * 60, 200)) << x << "," << y;
    }
  }
  EXPECT_EQ(pixels[19 * kSize + 10], 0xFF0000FFu) << "nothing above the quad";
  EXPECT_EQ(pixels[20 * kSize + 14], 0xFF0000FFu) << "nothing right of it";
  texture->Release();
}

// One stored weight: weight 1 places the vertex by world matrix 0, weight 0 by matrix 1.
struct BlendCase {
  float weight;
  DWORD blend;
  UINT column;  // where the quad's centre lands
};

class VertexBlendTest : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(VertexBlendTest, BlendsBetweenTwoWorldMatrices) {
  const BlendCase c = GetParam();
  struct Vertex {
    float x, y, z, weight;
    D3DCOLOR colour;
  };
  const float s = 1.0f, z = 10.0f, w = c.weight;
  const Vertex quad[4] = {
      {-s, s, z, w, 0xFF00FF00}, {s, s, z, w, 0xFF00FF00}, {-s, -s, z, w, 0xFF00FF00}, {s, -s, z, w, 0xFF00FF00}};
  const D3DMATRIX left = d3d9_test::Translation(-4, 0, 0), right = d3d9_test::Translation(4, 0, 0);
  device_->SetTransform(D3DTS_WORLDMATRIX(0), &left);
  device_->SetTransform(D3DTS_WORLDMATRIX(1), &right);
  device_->SetRenderState(D3DRS_VERTEXBLEND, c.blend);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetFVF(D3DFVF_XYZB1 | D3DFVF_DIFFUSE);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
  EXPECT_EQ(test_.Pixel(c.column, kSize / 2), 0xFF00FF00u);
  // x = +-4 at depth 10 lands 12.8 pixels from the centre; the quad is 6.4 pixels wide.
  for (UINT column : {19u, 32u, 44u}) {
    if (column != c.column) {
      EXPECT_EQ(test_.Pixel(column, kSize / 2), 0xFF0000FFu) << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Render, VertexBlendTest,
                         ::testing::Values(BlendCase{1.0f, D3DVBF_1WEIGHTS, 19}, BlendCase{0.0f, D3DVBF_1WEIGHTS, 44},
                                           BlendCase{0.5f, D3DVBF_1WEIGHTS, 32}, BlendCase{0.0f, D3DVBF_DISABLE, 19}));

TEST_F(RenderTest, DepthTestKeepsTheNearerQuadOnlyWhenEnabled) {
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  DrawColourQuad(device_, 2.0f, 5.0f, 0xFF00FF00);
  DrawColourQuad(device_, 20.0f, 10.0f, 0xFFFF0000);
  EXPECT_EQ(Centre(), 0xFF00FF00u);
  EXPECT_EQ(test_.Pixel(2, 2), 0xFFFF0000u);
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  DrawColourQuad(device_, 20.0f, 10.0f, 0xFFFFFF00);
  EXPECT_EQ(Centre(), 0xFFFFFF00u);
}

TEST_F(RenderTest, DepthWritesCanBeSwitchedOff) {
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  DrawColourQuad(device_, 2.0f, 5.0f, 0xFF00FF00);
  DrawColourQuad(device_, 20.0f, 10.0f, 0xFFFF0000);
  EXPECT_EQ(Centre(), 0xFFFF0000u);
}

// Direct3D culls counter-clockwise triangles by default.
struct CullCase {
  DWORD mode;
  bool clockwiseDrawn;
  bool counterClockwiseDrawn;
};

class CullTest : public RenderTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, CullsByScreenWinding) {
  const CullCase c = GetParam();
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_CULLMODE, c.mode);
  device_->SetFVF(d3d9_test::kColourFvf);
  // Left triangle clockwise on screen (y up in view space), right one counter-clockwise.
  const ColourVertex clockwise[3] = {{-9, 4, 10, 0xFF00FF00}, {-1, 4, 10, 0xFF00FF00}, {-5, -4, 10, 0xFF00FF00}};
  const ColourVertex counter[3] = {{1, 4, 10, 0xFFFF0000}, {5, -4, 10, 0xFFFF0000}, {9, 4, 10, 0xFFFF0000}};
  device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(ColourVertex));
  device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(ColourVertex));
  EXPECT_EQ(test_.Pixel(16, 30), c.clockwiseDrawn ? 0xFF00FF00u : 0xFF0000FFu);
  EXPECT_EQ(test_.Pixel(48, 30), c.counterClockwiseDrawn ? 0xFFFF0000u : 0xFF0000FFu);
}

INSTANTIATE_TEST_SUITE_P(Render, CullTest,
                         ::testing::Values(CullCase{D3DCULL_CCW, true, false}, CullCase{D3DCULL_CW, false, true},
                                           CullCase{D3DCULL_NONE, true, true}));

}  // namespace
