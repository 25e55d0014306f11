// Shaping decoded files into textures: level counts, filtered mip levels,
// the file's own levels, colour keys, conversions and resizing.
#include <gtest/gtest.h>

#include "platform/d3dx9/src/texture_levels.h"
#include "tests/support/texture_fixtures.h"

namespace {

using d3dx::ArgbImage;
using d3dx::SurfaceImage;
using d3dx::TextureRequest;

// Shapes decoded images into texture levels in memory, with no device. Most tests wrap an image
// with OneLevel or fill a SurfaceImage by hand, copy FromFile and change the fields they are
// about, then pass both to BuildTextureLevels and read the result through Level. The last tests
// call Resample, EncodeLevel and DecodeLevel directly to pin down filtering and the loss each
// format may cause.
constexpr DWORD GameFilter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR;
// Leaves size, level count and format to the file, with the colour key off.
constexpr TextureRequest FromFile{D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DFMT_UNKNOWN, GameFilter, GameFilter, 0};

SurfaceImage OneLevel(D3DFORMAT format, const ArgbImage& image) { return d3dx::SurfaceFromArgb(format, image); }

// The surface stores only the top size, so LevelSide works out each level's own: level 3 of an 8x4
// surface is 1x1. A level that does not exist throws.
ArgbImage Level(const SurfaceImage& surface, UINT level) {
  return d3dx::DecodeLevel(surface.format, d3dx::LevelSide(surface.width, level), d3dx::LevelSide(surface.height, level),
                           surface.levels.at(level));
}

// Averages each channel alone and rounds halves up by adding half the count first: 0 and 255 give
// (255 + 1) / 2 = 128. The list must not be empty, as its size is the divisor.
DWORD Average(std::initializer_list<DWORD> texels) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    DWORD sum = 0;
    for (DWORD texel : texels) sum += (texel >> shift) & 0xFF;
    out |= ((sum + static_cast<DWORD>(texels.size()) / 2) / static_cast<DWORD>(texels.size())) << shift;
  }
  return out;
}

TEST(TextureLevels, ChainLengthCountsDownToOneByOne) {
  EXPECT_EQ(d3dx::FullChainLength(1, 1), 1u);
  EXPECT_EQ(d3dx::FullChainLength(8, 8), 4u);
  // The longer side sets the length: 256 halves eight times to reach 1, which makes nine levels.
  // Halving rounds down, so 5 goes 5, 2, 1.
  EXPECT_EQ(d3dx::FullChainLength(256, 64), 9u);
  EXPECT_EQ(d3dx::FullChainLength(5, 3), 3u);
}

TEST(TextureLevels, DefaultsMakeAFullChainOfAveragedLevels) {
  const ArgbImage image = texture_fixtures::Pattern(8, 4, true);
  SurfaceImage texture;
  ASSERT_EQ(d3dx::BuildTextureLevels(OneLevel(D3DFMT_A8R8G8B8, image), FromFile, &texture), S_OK);
  EXPECT_EQ(texture.format, D3DFMT_A8R8G8B8);
  ASSERT_EQ(texture.levels.size(), 4u);
  for (UINT level = 0; level < 4; ++level) {
    EXPECT_EQ(texture.levels[level].size(), 4u * d3dx::LevelSide(8, level) * d3dx::LevelSide(4, level));
  }
  const auto& p = image.pixels;
  // The image is 8 wide, so p[8] and p[9] lie right below p[0] and p[1]. Together they are the 2x2
  // square behind the first texel of level 1.
  EXPECT_EQ(Level(texture, 1).pixels[0], Average({p[0], p[1], p[8], p[9]}));
  EXPECT_EQ(Level(texture, 3).pixels.size(), 1u);
}

TEST(TextureLevels, AskedLevelCountsAreCappedByTheChain) {
  const SurfaceImage file = OneLevel(D3DFMT_X8R8G8B8, texture_fixtures::Pattern(4, 4, false));
  // A 4x4 chain has three levels, so 99 is cut to 3. Zero asks for the full chain, as the default
  // does.
  for (auto [asked, made] : {std::pair{1u, 1u}, std::pair{2u, 2u}, std::pair{99u, 3u}, std::pair{0u, 3u}}) {
    TextureRequest request = FromFile;
    request.mipLevels = asked;
    SurfaceImage texture;
    ASSERT_EQ(d3dx::BuildTextureLevels(file, request, &texture), S_OK);
    EXPECT_EQ(texture.levels.size(), made) << asked;
  }
}

TEST(TextureLevels, TheFilesOwnLevelsAreKeptAndTheRestFiltered) {
  for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_DXT1, D3DFMT_DXT3}) {
    SCOPED_TRACE(format);
    SurfaceImage file;
    file.format = format;
    file.width = file.height = 8;
    // Level 1x1 is left out on purpose and must be filtered. The fill 0x55 makes each level one
    // flat colour in all three formats.
    for (UINT side : {8u, 4u, 2u}) file.levels.push_back(d3dx::LevelBytes(d3dx::LevelByteSize(format, side, side), 0x55));
    SurfaceImage texture;
    ASSERT_EQ(d3dx::BuildTextureLevels(file, FromFile, &texture), S_OK);
    ASSERT_EQ(texture.levels.size(), 4u);
    for (size_t level = 0; level < 3; ++level) EXPECT_EQ(texture.levels[level], file.levels[level]);
    // Averaging a flat level gives the same colour, so the made level must match the file's last
    // one.
    EXPECT_EQ(Level(texture, 3).pixels[0], Level(texture, 2).pixels[0]);
  }
}

TEST(TextureLevels, AColourKeyMakesItsTexelsTransparentWithAnAlphaFormat) {
  ArgbImage image = texture_fixtures::Pattern(4, 4, false);
  image.pixels[5] = 0xFF000000u;
  TextureRequest request = FromFile;
  // The key is compared with alpha included, and X8R8G8B8 texels count as opaque, hence the 0xFF
  // on top.
  request.colorKey = 0xFF000000u;
  request.mipLevels = 1;
  SurfaceImage texture;
  ASSERT_EQ(d3dx::BuildTextureLevels(OneLevel(D3DFMT_X8R8G8B8, image), request, &texture), S_OK);
  // X8R8G8B8 cannot store transparency, so the key moves the texture to the format with alpha.
  EXPECT_EQ(texture.format, D3DFMT_A8R8G8B8);
  ArgbImage expected = image;
  // The whole texel becomes zero, colour as well as alpha.
  expected.pixels[5] = 0;
  EXPECT_EQ(Level(texture, 0).pixels, expected.pixels);
}

TEST(TextureLevels, AnAskedFormatAndSizeConvertTheFile) {
  // The top row is opaque red and the bottom row is blue with alpha 0. Each row is one colour, so
  // halving the width changes no texel.
  const ArgbImage image{2, 2, {0xFFFF0000u, 0xFFFF0000u, 0x000000FFu, 0x000000FFu}};
  TextureRequest request = FromFile;
  request.width = 1;
  request.height = 2;
  request.format = D3DFMT_A4R4G4B4;
  SurfaceImage texture;
  ASSERT_EQ(d3dx::BuildTextureLevels(OneLevel(D3DFMT_A8R8G8B8, image), request, &texture), S_OK);
  EXPECT_EQ(texture.format, D3DFMT_A4R4G4B4);
  ASSERT_EQ(texture.levels.size(), 2u);
  EXPECT_EQ(Level(texture, 0).pixels, (std::vector<DWORD>{0xFFFF0000u, 0x000000FFu}));
  // Red, blue and alpha each average 255 and 0 to 128, which is nearest to 8 of 15 in four bits
  // and reads back as 0x88. The transparent texel's blue counts in full.
  EXPECT_EQ(Level(texture, 1).pixels, std::vector<DWORD>{0x88880088u});
}

TEST(TextureLevels, BadFiltersAndFormatsAreInvalidCalls) {
  const SurfaceImage file = OneLevel(D3DFMT_X8R8G8B8, texture_fixtures::Pattern(2, 2, false));
  TextureRequest badFilter = FromFile;
  // 0x9 is not one of the D3DX filter kinds, which run from 1 to 5.
  badFilter.mipFilter = 0x9;
  TextureRequest palettised = FromFile;
  palettised.format = D3DFMT_P8;
  SurfaceImage texture;
  EXPECT_EQ(d3dx::BuildTextureLevels(file, badFilter, &texture), D3DERR_INVALIDCALL);
  EXPECT_EQ(d3dx::BuildTextureLevels(file, palettised, &texture), D3DERR_INVALIDCALL);
}

TEST(TextureLevels, PointTakesOneTexelWhereOthersAverage) {
  const ArgbImage pair{2, 1, {0xFF000000u, 0xFFFFFFFFu}};
  // The middle of the pair falls on the border between the texels, and point sampling takes the
  // right-hand one.
  EXPECT_EQ(d3dx::Resample(pair, 1, 1, D3DX_FILTER_POINT).pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(d3dx::Resample(pair, 1, 1, D3DX_FILTER_BOX).pixels[0], 0xFF808080u);
  // When enlarging, the default filter repeats each texel twice and makes no in-between colours.
  EXPECT_EQ(d3dx::Resample(pair, 4, 1, D3DX_DEFAULT).pixels,
            (std::vector<DWORD>{0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(TextureLevels, EveryFormatRoundTripsWithinItsPrecision) {
  struct FormatCase {
    D3DFORMAT format;
    bool alpha;
    // Follows the step between storable values. Four bits step by 17, so rounding is off by at
    // most 9; one alpha bit can be off by about half the range, hence 128.
    int tolerance;
  };
  for (FormatCase c : {FormatCase{D3DFMT_A8R8G8B8, true, 0}, FormatCase{D3DFMT_R5G6B5, false, 5},
                       FormatCase{D3DFMT_A1R5G5B5, true, 128}, FormatCase{D3DFMT_A4R4G4B4, true, 9},
                       FormatCase{D3DFMT_DXT3, true, 24}, FormatCase{D3DFMT_DXT5, true, 24}}) {
    SCOPED_TRACE(c.format);
    // One row: the colours of each block lie on a line, as block formats need.
    const ArgbImage image = texture_fixtures::Pattern(8, 1, c.alpha);
    const ArgbImage back = d3dx::DecodeLevel(c.format, 8, 1, d3dx::EncodeLevel(c.format, image));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((image.pixels[i] >> shift) & 0xFF) - int((back.pixels[i] >> shift) & 0xFF);
        ASSERT_LE(std::abs(d), c.tolerance) << "texel " << i << " shift " << shift;
      }
    }
  }
}

TEST(TextureLevels, DxtOneKeepsTwoColoursAndItsTransparentTexelsExactly) {
  // Red, blue and a transparent texel share one block, so it needs the mode with a transparent
  // index. Both colours fit 5-6-5 exactly, which is why equality can be asked for.
  ArgbImage image{4, 4, std::vector<DWORD>(16, 0xFFFF0000u)};
  for (size_t i = 8; i < 16; ++i) image.pixels[i] = 0xFF0000FFu;
  image.pixels[15] = 0;
  const ArgbImage back = d3dx::DecodeLevel(D3DFMT_DXT1, 4, 4, d3dx::EncodeLevel(D3DFMT_DXT1, image));
  EXPECT_EQ(back.pixels, image.pixels);
  // Levels smaller than a block still take a whole block.
  EXPECT_EQ(d3dx::EncodeLevel(D3DFMT_DXT1, ArgbImage{1, 1, {0xFF00FF00u}}).size(), 8u);
  // The stored block covers 16 texels, but a 1x1 level must give back only one.
  EXPECT_EQ(d3dx::DecodeLevel(D3DFMT_DXT5, 1, 1, d3dx::EncodeLevel(D3DFMT_DXT5, ArgbImage{1, 1, {0x8000FF00u}})).pixels,
            std::vector<DWORD>{0x8000FF00u});
}

}  // namespace
