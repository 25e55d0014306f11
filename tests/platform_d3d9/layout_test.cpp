// Vertex layouts, format sizes and default states, without a display.
#include <gtest/gtest.h>

#include "platform/d3d9/src/device_state.h"
#include "platform/d3d9/src/format_info.h"
#include "platform/d3d9/src/vertex_format.h"

namespace {

using d3d9::VertexLayout;

// Checks the pure calculations behind the device: byte offsets in vertex formats, vertex counts,
// texture pitches and sizes, mip chains, default states, transform slots and the split of state
// blocks. The functions under test get plain values and fill or return plain structures, so no
// device is created. Tables of cases feed the two parameterised tests; the remaining tests call
// the functions directly with edge values such as zero primitives, one-texel images and indices
// just past the end.
struct FvfCase {
  DWORD fvf;
  UINT size;
  UINT blendWeights;
  int normal;
  int diffuse;
  int firstTextureSet;
};

class FvfLayoutTest : public ::testing::TestWithParam<FvfCase> {};

// Offsets are in bytes from the start of the vertex, and -1 marks an element the format lacks. The
// order is position, blend weights, normal, diffuse, specular, texture sets. With XYZB3, NORMAL
// and TEX1 the position takes 12 bytes and three weights 12 more, so the normal is at 24, the
// texture set at 36, and two floats end the vertex at 44.
TEST_P(FvfLayoutTest, PlacesElementsInTheirFixedOrder) {
  const FvfCase c = GetParam();
  VertexLayout layout;
  ASSERT_TRUE(d3d9::DecodeFvf(c.fvf, &layout));
  EXPECT_EQ(layout.size, c.size);
  EXPECT_EQ(layout.blendWeights, c.blendWeights);
  EXPECT_EQ(layout.normal, c.normal);
  EXPECT_EQ(layout.diffuse, c.diffuse);
  // The first offset is compared only when the format has a texture set; otherwise -1 stands in,
  // as for the last case.
  EXPECT_EQ(layout.textureSets > 0 ? layout.textureOffset[0] : -1, c.firstTextureSet);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, FvfLayoutTest,
    ::testing::Values(FvfCase{D3DFVF_XYZ | D3DFVF_TEX1, 20, 0, -1, -1, 12},                      // the game's quads
                      FvfCase{D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, 0, -1, 16, 20},  // screen text
                      FvfCase{D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24, 0, -1, 12, 16},
                      FvfCase{D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, 0, 12, -1, 24},
                      FvfCase{D3DFVF_XYZB1 | D3DFVF_NORMAL | D3DFVF_TEX1, 36, 1, 16, -1, 28},
                      FvfCase{D3DFVF_XYZB3 | D3DFVF_NORMAL | D3DFVF_TEX1, 44, 3, 24, -1, 36},
                      FvfCase{D3DFVF_XYZB5 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, 40, 5, -1, 32, -1}));

// Each texture set has its own size field in the FVF, and two floats are the default. Here set 0
// has three floats and starts after the position at 12, so set 1 starts at 12 + 12 = 24 and its
// single float ends the vertex at 28.
TEST(Layout, TextureSetSizesComeFromTheHighBits) {
  VertexLayout layout;
  ASSERT_TRUE(d3d9::DecodeFvf(D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(0) | D3DFVF_TEXCOORDSIZE1(1), &layout));
  EXPECT_EQ(layout.textureSize[0], 3u);
  EXPECT_EQ(layout.textureSize[1], 1u);
  EXPECT_EQ(layout.textureOffset[1], 24);
  EXPECT_EQ(layout.size, 28u);
}

TEST(Layout, FormatsWithoutAPositionAreRefused) {
  VertexLayout layout;
  EXPECT_FALSE(d3d9::DecodeFvf(D3DFVF_DIFFUSE, &layout));
  // Direct3D 9 allows eight texture sets at most, so a count of nine is refused although the
  // position is valid.
  EXPECT_FALSE(d3d9::DecodeFvf(D3DFVF_XYZ | (9u << D3DFVF_TEXCOUNT_SHIFT), &layout));
}

// Lists use whole groups of vertices per primitive, while strips and fans share them: a strip of 2
// triangles needs 2 + 2 = 4. No primitives and an unknown type both give 0.
TEST(Layout, PrimitiveCountsBecomeVertexCounts) {
  EXPECT_EQ(d3d9::VerticesForPrimitives(D3DPT_TRIANGLELIST, 20000), 60000u);
  EXPECT_EQ(d3d9::VerticesForPrimitives(D3DPT_TRIANGLESTRIP, 2), 4u);
  EXPECT_EQ(d3d9::VerticesForPrimitives(D3DPT_TRIANGLEFAN, 3), 5u);
  EXPECT_EQ(d3d9::VerticesForPrimitives(D3DPT_LINESTRIP, 1), 2u);
  EXPECT_EQ(d3d9::VerticesForPrimitives(D3DPT_POINTLIST, 0), 0u);
  EXPECT_EQ(d3d9::VerticesForPrimitives(static_cast<D3DPRIMITIVETYPE>(99), 3), 0u);
}

struct PitchCase {
  D3DFORMAT format;
  UINT width;
  UINT height;
  UINT pitch;
  UINT size;
};

class TextureFormatTest : public ::testing::TestWithParam<PitchCase> {};

// Uncompressed rows are width times texel size, so 5 texels of 4 bytes give 20. DXT formats count
// in 4 by 4 blocks, rounded up: DXT1 at 8 by 8 has two blocks of 8 bytes per row, a pitch of 16,
// and two block rows, 32 bytes. A 2 by 1 image still takes one whole block.
TEST_P(TextureFormatTest, PitchAndSizeFollowTheTexelOrBlockSize) {
  const PitchCase c = GetParam();
  const d3d9::TextureFormatInfo* info = d3d9::FindTextureFormat(c.format);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(d3d9::RowPitch(*info, c.width), c.pitch);
  EXPECT_EQ(d3d9::ImageSize(*info, c.width, c.height), c.size);
}

INSTANTIATE_TEST_SUITE_P(Layout, TextureFormatTest,
                         ::testing::Values(PitchCase{D3DFMT_A8R8G8B8, 5, 3, 20, 60},
                                           PitchCase{D3DFMT_A4R4G4B4, 256, 256, 512, 131072},
                                           PitchCase{D3DFMT_R5G6B5, 3, 1, 6, 6}, PitchCase{D3DFMT_DXT1, 8, 8, 16, 32},
                                           PitchCase{D3DFMT_DXT1, 2, 1, 8, 8}, PitchCase{D3DFMT_DXT5, 16, 4, 64, 64}));

TEST(Layout, MipChainsRunDownToOneTexel) {
  EXPECT_EQ(d3d9::FullChainLevels(256, 256), 9u);
  // The longer side sets the length of the chain: 256 halves eight times to reach 1, which makes
  // nine levels with the first.
  EXPECT_EQ(d3d9::FullChainLevels(256, 16), 9u);
  EXPECT_EQ(d3d9::FullChainLevels(1, 1), 1u);
  EXPECT_EQ(d3d9::LevelExtent(256, 8), 1u);
  // Halving 16 six times would give 0; the shorter side stays at 1 while the longer one goes on
  // shrinking.
  EXPECT_EQ(d3d9::LevelExtent(16, 6), 1u);
}

TEST(Layout, UnknownFormatsAreNoTextureFormat) {
  EXPECT_EQ(d3d9::FindTextureFormat(D3DFMT_UNKNOWN), nullptr);
  EXPECT_EQ(d3d9::FindTextureFormat(D3DFMT_D16), nullptr);
  EXPECT_EQ(d3d9::FindDepthBufferFormat(D3DFMT_D15S1), nullptr);
  EXPECT_NE(d3d9::FindDepthBufferFormat(D3DFMT_D16), nullptr);
}

TEST(DefaultState, MatchesDirect3DAfterCreation) {
  d3d9::DeviceState state;
  d3d9::SetDefaultState(&state, true, 640, 480);
  EXPECT_EQ(state.renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_TRUE));
  EXPECT_EQ(state.renderStates[D3DRS_ZWRITEENABLE], static_cast<DWORD>(TRUE));
  EXPECT_EQ(state.renderStates[D3DRS_ZFUNC], static_cast<DWORD>(D3DCMP_LESSEQUAL));
  EXPECT_EQ(state.renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_CCW));
  EXPECT_EQ(state.renderStates[D3DRS_LIGHTING], static_cast<DWORD>(TRUE));
  // Render states are DWORDs, so float states are stored and compared by their bit pattern.
  EXPECT_EQ(state.renderStates[D3DRS_FOGEND], d3d9::FloatBits(1.0f));
  EXPECT_EQ(state.stageStates[0][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_MODULATE));
  EXPECT_EQ(state.stageStates[0][D3DTSS_ALPHAOP], static_cast<DWORD>(D3DTOP_SELECTARG1));
  EXPECT_EQ(state.stageStates[1][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_DISABLE));
  EXPECT_EQ(state.stageStates[3][D3DTSS_TEXCOORDINDEX], 3u);
  EXPECT_EQ(state.samplerStates[0][D3DSAMP_ADDRESSU], static_cast<DWORD>(D3DTADDRESS_WRAP));
  EXPECT_EQ(state.samplerStates[0][D3DSAMP_MIPFILTER], static_cast<DWORD>(D3DTEXF_NONE));
  EXPECT_EQ(state.viewport.Width, 640u);
  EXPECT_EQ(state.viewport.MaxZ, 1.0f);
  // The second call runs on a state that is already filled, so the depth test must be overwritten
  // with off and not just left alone.
  d3d9::SetDefaultState(&state, false, 640, 480);
  EXPECT_EQ(state.renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE));
}

TEST(DefaultState, TransformSlotsKeepWorldMatricesApart) {
  EXPECT_EQ(d3d9::TransformSlot(D3DTS_WORLD), static_cast<int>(d3d9::kWorldSlot));
  EXPECT_EQ(d3d9::TransformSlot(D3DTS_WORLDMATRIX(3)), static_cast<int>(d3d9::kWorldSlot) + 3);
  // World matrices 0 to 255 fill the end of the slot table, so matrix 255 has the last slot and
  // 256 has none.
  EXPECT_EQ(d3d9::TransformSlot(D3DTS_WORLDMATRIX(255)), static_cast<int>(d3d9::kTransformSlotCount) - 1);
  EXPECT_EQ(d3d9::TransformSlot(D3DTS_WORLDMATRIX(256)), -1);
  EXPECT_EQ(d3d9::TransformSlot(static_cast<D3DTRANSFORMSTATETYPE>(1)), -1);
  // The two mappings must be inverses over the whole table: going from slot to transform and back
  // gives the same slot.
  for (UINT slot = 0; slot < d3d9::kTransformSlotCount; ++slot) {
    EXPECT_EQ(d3d9::TransformSlot(d3d9::TransformOfSlot(slot)), static_cast<int>(slot));
  }
}

TEST(DefaultState, BlockTypesSplitPixelAndVertexStates) {
  d3d9::DeviceState state;
  d3d9::SetDefaultState(&state, true, 8, 8);
  // A light has to exist before the sets are built, as the vertex set is expected to name light 5
  // and the pixel set no light.
  state.lights[5] = {d3d9::DefaultLight(), true};
  d3d9::StateSet pixel, vertex, all;
  ASSERT_TRUE(d3d9::StateSetOfType(D3DSBT_PIXELSTATE, state, &pixel));
  ASSERT_TRUE(d3d9::StateSetOfType(D3DSBT_VERTEXSTATE, state, &vertex));
  ASSERT_TRUE(d3d9::StateSetOfType(D3DSBT_ALL, state, &all));
  EXPECT_TRUE(pixel.renderStates[D3DRS_ALPHABLENDENABLE]);
  EXPECT_FALSE(pixel.renderStates[D3DRS_LIGHTING]);
  EXPECT_TRUE(vertex.renderStates[D3DRS_LIGHTING]);
  EXPECT_TRUE(vertex.stageStates[0][D3DTSS_TEXCOORDINDEX]);
  EXPECT_FALSE(vertex.stageStates[0][D3DTSS_COLOROP]);
  EXPECT_EQ(vertex.lights.count(5), 1u);
  EXPECT_TRUE(pixel.lights.empty());
  EXPECT_TRUE(all.viewport && all.material && all.textures.all());
  EXPECT_FALSE(d3d9::StateSetOfType(static_cast<D3DSTATEBLOCKTYPE>(0), state, &all));
}

}  // namespace
