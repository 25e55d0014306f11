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

// Draws small scenes through the fixed-function pipeline into a 64 by 64 target and compares
// single pixels with colours worked out by hand. The base fixture gives each test a device with a
// known state, a camera looking along positive z and a blue target; a test then changes the states
// it is about, draws, and reads pixels back. Derived fixtures add tables of cases or, for vertex
// blending, four world matrices. A blue pixel therefore means that nothing was drawn there.
constexpr UINT kSize = 64;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok()) << std::hex << test_.CreateResult();
    device_ = test_.Device();
    // State and camera are set before every test, so tests may change them freely. The
    // expectations below rely on this setup: a red material, a blue clear colour and a depth
    // buffer cleared to the far value 1.
    d3d9_test::SetFixedState(device_, kSize, kSize);
    d3d9_test::LookDownZ(device_);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
  }

  // Pixel 32,32 lies on the view axis, where x and y are 0, so a quad centred on the axis covers
  // it at any depth.
  std::uint32_t Centre() const { return test_.Pixel(kSize / 2, kSize / 2); }

  TestDevice test_{{.width = kSize, .height = kSize}};
  // Borrowed from test_, which must outlive its use; no test here releases it.
  IDirect3DDevice9* device_ = nullptr;
};

// Direct3D: colour = ambient x material ambient + light diffuse x material diffuse x max(0, N.L).
struct LightingCase {
  // Becomes part of the test's name, so it must be unique within the table and hold only letters,
  // digits and underscores.
  const char* name;
  D3DVECTOR normal;
  D3DCOLOR ambient;
  std::uint32_t expected;
};

// RenderTest already derives from the GoogleTest base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class LightingTest : public RenderTest, public ::testing::WithParamInterface<LightingCase> {};

// The vector to the light is (0, 0.7071, 0.7071). A normal of (0, 0, 1) gives 0.7071 x 255 = 180,
// or 0xB4, in the blue of the material, and ambient 0x20 raises that to 0xD4. A normal facing the
// camera gives a negative product, which counts as 0, so ambient is all that remains.
TEST_P(LightingTest, DiffuseFollowsTheNormal) {
  const LightingCase& c = GetParam();
  D3DMATERIAL9 material{};
  material.Diffuse = {0.0f, 0.0f, 1.0f, 1.0f};
  material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  device_->SetMaterial(&material);
  device_->SetRenderState(D3DRS_AMBIENT, c.ambient);
  // A half size of 20 at depth 10 reaches well past the edges of the view, so the quad covers the
  // whole target.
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
    // The members must follow the FVF order of position, normal, diffuse without gaps, as the
    // stride is the size of this struct.
    float x, y, z, nx, ny, nz;
    D3DCOLOR colour;
  };
  // The normals face the camera and so away from the light, which leaves ambient as the only
  // source of colour. The green in the vertices would show up if vertex colours were used by
  // mistake.
  const Vertex triangle[3] = {
      {-8, 8, 10, 0, 0, -1, 0xFF00FF00}, {8, 8, 10, 0, 0, -1, 0xFF00FF00}, {0, -8, 10, 0, 0, -1, 0xFF00FF00}};
  device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(Vertex)), D3D_OK);
  EXPECT_TRUE(Near(Centre(), 0xFFFF0000)) << std::hex << Centre();
  EXPECT_EQ(test_.Pixel(2, 2), 0xFF0000FFu) << "outside the triangle stays clear";
}

// Without a normal the directional light adds nothing, so the red material times ambient 0x80
// gives red 0x80.
TEST_F(RenderTest, VerticesWithoutNormalsGetAmbientOnly) {
  device_->SetRenderState(D3DRS_AMBIENT, 0xFF808080);
  DrawColourQuad(device_, 20.0f, 10.0f, 0xFF00FF00);
  EXPECT_TRUE(Near(Centre(), 0xFF800000)) << std::hex << Centre();
}

// Linear table fog from 500 to 800 by eye depth, in the fog colour 0xFF2F3737.
struct FogCase {
  float depth;
  // From 0 to 1, as (depth - 500) / 300 held within that range: 575 gives 75 / 300 = 0.25, and 900
  // stays at 1.
  float fog;  // share of the fog colour
};

class FogTest : public RenderTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, BlendsTowardsTheFogColourBetweenStartAndEnd) {
  const FogCase c = GetParam();
  device_->SetRenderState(D3DRS_FOGENABLE, TRUE);
  // The half size grows with the depth, so the quad fills the same part of the view in each case
  // and reaches the centre pixel. Its vertex colour of 0 has no effect while lighting is on.
  DrawColourQuad(device_, c.depth, c.depth, 0);
  // The lit quad is pure red, so only red mixes two parts. At a share of 0.25 red is 255 x 0.75 +
  // 47 x 0.25 = 203, and green and blue are 55 x 0.25, rounded to 14.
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
  // At depth 650 fog would take half of the colour, so full red shows that it is off.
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

// The alpha test comes first and rejects alpha 0x10 while 0x11 passes, so the rejected quad leaves
// pure blue. Passing pixels blend: alpha 0x80 gives red 128 and keeps 127 of the blue, 0x80 and
// 0x7F. With a destination factor of one the blue stays at 255.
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
    // Rows are reached through the pitch in bytes, which may be larger than four texels of 4
    // bytes.
    auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    // Each texel gets a colour of its own, so a shift by one texel or swapped axes would be
    // noticed.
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
  // Fog is on but must not show: the quad has z 0 and w 1, far short of the start of the fog at
  // 500. White vertices leave the texture colours as they are.
  device_->SetRenderState(D3DRS_FOGENABLE, TRUE);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]), D3D_OK);
  const std::vector<std::uint32_t> pixels = test_.ReadBackBuffer();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(pixels[(20 + y) * kSize + 10 + x], D3DCOLOR_XRGB(x * 60, y * 60, 200)) << x << "," << y;
    }
  }
  EXPECT_EQ(pixels[19 * kSize + 10], 0xFF0000FFu) << "nothing above the quad";
  // The quad ends at 13.5, so column 13 is the last one covered and column 14 stays clear.
  EXPECT_EQ(pixels[20 * kSize + 14], 0xFF0000FFu) << "nothing right of it";
  texture->Release();
}

// Blend matrices i = 0..3 sit at x = -6, -2, 2, 6 (columns 12, 25, 38, 51 at depth 10).
// With n weights stored the vertex is sum of w_i (v W_i) for i < n, plus (1 - sum) (v W_n).
struct BlendVertex {
  // Three weights sit between position and colour, as XYZB3 requires, and they are stored even
  // when the blend mode uses fewer.
  float x, y, z, weights[3];
  D3DCOLOR colour;
};

class VertexBlendTest : public RenderTest {
 protected:
  // The base set-up runs first, because it fetches the device that the lines after it use. Matrix
  // 0 is the ordinary world matrix, so with blending disabled the quad still lands at x = -6.
  void SetUp() override {
    RenderTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      const D3DMATRIX world = d3d9_test::Translation(-6.0f + 4.0f * i, 0, 0);
      device_->SetTransform(D3DTS_WORLDMATRIX(i), &world);
    }
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetFVF(D3DFVF_XYZB3 | D3DFVF_DIFFUSE);
  }
};

struct BlendCase {
  const char* name;
  DWORD blend;
  float weights[3];
  UINT column;  // where the quad lands
};

class VertexBlendCaseTest : public VertexBlendTest, public ::testing::WithParamInterface<BlendCase> {};

// The mode decides how many stored weights count. With one weight, {0, 1, 1} reads only the first
// 0 and gives the rest, 1, to matrix 1, hence column 25; the other two are ignored. Halves on
// matrices 0 and 1 give x = -4 and column 19.
TEST_P(VertexBlendCaseTest, PlacesVerticesByTheWeightedWorldMatrices) {
  const BlendCase& c = GetParam();
  const float s = 0.8f, z = 10.0f, a = c.weights[0], b = c.weights[1], d = c.weights[2];
  const BlendVertex quad[4] = {{-s, s, z, {a, b, d}, 0xFF00FF00},
                               {s, s, z, {a, b, d}, 0xFF00FF00},
                               {-s, -s, z, {a, b, d}, 0xFF00FF00},
                               {s, -s, z, {a, b, d}, 0xFF00FF00}};
  device_->SetRenderState(D3DRS_VERTEXBLEND, c.blend);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(BlendVertex)), D3D_OK);
  // Every possible landing column is read, so a quad in the wrong place fails twice: blue where it
  // should be and green where it should not.
  for (UINT column : {12u, 19u, 25u, 38u, 51u}) {
    EXPECT_EQ(test_.Pixel(column, kSize / 2), column == c.column ? 0xFF00FF00u : 0xFF0000FFu) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Render, VertexBlendCaseTest,
                         ::testing::Values(BlendCase{"first_of_four", D3DVBF_3WEIGHTS, {1, 0, 0}, 12},
                                           BlendCase{"second_of_four", D3DVBF_3WEIGHTS, {0, 1, 0}, 25},
                                           BlendCase{"third_of_four", D3DVBF_3WEIGHTS, {0, 0, 1}, 38},
                                           BlendCase{"last_takes_the_rest", D3DVBF_3WEIGHTS, {0, 0, 0}, 51},
                                           BlendCase{"halfway", D3DVBF_3WEIGHTS, {0.5f, 0.5f, 0}, 19},
                                           BlendCase{"one_weight_second_matrix", D3DVBF_1WEIGHTS, {0, 1, 1}, 25},
                                           BlendCase{"two_weights_third_matrix", D3DVBF_2WEIGHTS, {0, 0, 1}, 38},
                                           BlendCase{"disabled_uses_world", D3DVBF_DISABLE, {0, 0, 0}, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VertexBlendTest, ATriangleStretchesBetweenTwoMatrices) {
  // Two corners on matrix 0 (x = -6), the tip on matrix 1 (x = -2).
  const BlendVertex triangle[3] = {
      {0, 4, 10, {1, 0, 0}, 0xFFFFFF00}, {0, 0, 10, {0, 0, 0}, 0xFFFFFF00}, {0, -4, 10, {1, 0, 0}, 0xFFFFFF00}};
  device_->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(BlendVertex)), D3D_OK);
  EXPECT_EQ(test_.Pixel(14, kSize / 2), 0xFFFFFF00u);
  EXPECT_EQ(test_.Pixel(24, kSize / 2), 0xFFFFFF00u);
  // Ten rows above the middle is about y = 3, inside the shape near the left corners but outside
  // it close to the tip.
  EXPECT_EQ(test_.Pixel(24, kSize / 2 - 10), 0xFF0000FFu) << "the sides close in towards the tip";
}

TEST_F(VertexBlendTest, NormalsBlendWithTheirMatrices) {
  // Matrix 1 turns half a turn about y: a normal facing away ends up facing the camera, unlit.
  D3DMATRIX turned = d3d9_test::Identity();
  // Negating x and z together is a rotation by half a turn, not a mirror image.
  turned._11 = turned._33 = -1.0f;
  const D3DMATRIX identity = d3d9_test::Identity();
  device_->SetTransform(D3DTS_WORLDMATRIX(0), &identity);
  device_->SetTransform(D3DTS_WORLDMATRIX(1), &turned);
  device_->SetRenderState(D3DRS_LIGHTING, TRUE);
  device_->SetRenderState(D3DRS_AMBIENT, 0);
  // The half turn swaps left and right on screen, which reverses the winding; default culling
  // would drop the turned quad.
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device_->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
  device_->SetFVF(D3DFVF_XYZB1 | D3DFVF_NORMAL);
  struct Vertex {
    float x, y, z, weight, nx, ny, nz;
  };
  for (const float weight : {1.0f, 0.0f}) {
    // The turn also takes z to -z, so the turned quad starts behind the camera.
    const float z = weight == 1.0f ? 10.0f : -10.0f;
    const Vertex quad[4] = {{-20, 20, z, weight, 0, 0, 1},
                            {20, 20, z, weight, 0, 0, 1},
                            {-20, -20, z, weight, 0, 0, 1},
                            {20, -20, z, weight, 0, 0, 1}};
    // Clearing to blue between the passes keeps the first quad out of the second reading, where a
    // missing quad would show blue and not the expected black.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    // Weight 1 keeps the normal facing away from the camera, lit at 0.7071 x 255 = 0xB4 in the red
    // material. Weight 0 turns it to the camera, where the light adds nothing.
    EXPECT_TRUE(Near(Centre(), weight == 1.0f ? 0xFFB40000 : 0xFF000000)) << weight << " " << std::hex << Centre();
  }
}

// The near green quad covers only the middle, about columns 19 to 44, and is drawn first. The far
// red one then fails the depth test there but fills the corners. With the test off, the far yellow
// quad covers the centre simply because it comes last.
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

// The near quad leaves the depth at its cleared value, so the far quad drawn after it passes the
// test and covers it.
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
  // The corners run top left, bottom, top right, the reverse of the other triangle. The two do not
  // overlap, so each can be judged by one pixel near its middle, at columns 16 and 48.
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
