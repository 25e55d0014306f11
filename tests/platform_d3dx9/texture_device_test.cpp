// Texture files loaded onto a real device: the texture has the file's size,
// format and a full mip chain, its levels hold the file's texels, and a
// missing or broken file leaves no texture behind.
#include <gtest/gtest.h>

#include "tests/support/test_device.h"
#include "tests/support/texture_fixtures.h"

namespace {

using d3dx::ArgbImage;
using texture_fixtures::Bytes;

// Writes fixture files to the test folder, loads them through the D3DX calls on a device and reads
// the resulting levels back by locking them. The TextureOnDevice fixture supplies the device and
// writes the files; LoadAsTheBankDoes makes the long D3DX call with fixed arguments, and ReadLevel
// returns a level without row padding so it can be compared with encoder output. Textures are
// released inside the test, while the fixture's device still exists.
constexpr DWORD GameFilter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR;

// The defaults take size and level count from the file and ask for a full chain, D3DFMT_UNKNOWN
// keeps the file's format, and the 0 after the filters turns the colour key off. The info pointer
// may be null.
HRESULT LoadAsTheBankDoes(IDirect3DDevice9* device, const std::string& path, D3DXIMAGE_INFO* info,
                          IDirect3DTexture9** texture) {
  return D3DXCreateTextureFromFileExA(device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                      D3DFMT_UNKNOWN, D3DPOOL_MANAGED, GameFilter, GameFilter, 0, info, nullptr,
                                      texture);
}

// Works in rows of blocks for compressed formats, so an 8x8 DXT1 level is two rows of 16 bytes,
// not eight rows. A failed lock gives an empty result, which cannot equal a real level.
d3dx::LevelBytes ReadLevel(IDirect3DTexture9* texture, UINT level) {
  D3DSURFACE_DESC desc;
  texture->GetLevelDesc(level, &desc);
  const size_t rowBytes = d3dx::RowBytes(desc.Format, desc.Width);
  const UINT rows = d3dx::RowCount(desc.Format, desc.Height);
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY))) return {};
  d3dx::LevelBytes bytes;
  for (UINT row = 0; row < rows; ++row) {
    // Pitch can be larger than rowBytes, so the start moves by Pitch but only rowBytes are copied.
    // The cast keeps the product signed, as Pitch is; with an unsigned row it would not be.
    const BYTE* start = static_cast<const BYTE*>(locked.pBits) + static_cast<ptrdiff_t>(row) * locked.Pitch;
    bytes.insert(bytes.end(), start, start + rowBytes);
  }
  texture->UnlockRect(level);
  return bytes;
}

class TextureOnDevice : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so tests use the device
  // without checking it.
  void SetUp() override { ASSERT_TRUE(context.Ok()) << context.CreateResult(); }

  // Returns a value, so it cannot use the ASSERT macros, which return void. After a failed write
  // the path still comes back and the test goes on.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = texture_fixtures::TestFileFolder() + name;
    EXPECT_TRUE(texture_fixtures::WriteFile(path.c_str(), bytes));
    return path;
  }

  // The framework builds a new fixture object for each test, so no device state passes from one
  // test to the next.
  karnoby_test::TestDevice context;
};

TEST_F(TextureOnDevice, EachFileKindMakesAFullChainHoldingItsTexels) {
  const ArgbImage image = texture_fixtures::Pattern(16, 8, true);
  const ArgbImage opaque = texture_fixtures::Pattern(16, 8, false);
  struct Case {
    const char* name;
    Bytes bytes;
    D3DFORMAT format;
    // Refers to one of the two images above, which must outlive the table.
    const ArgbImage& texels;
  };
  const Case cases[] = {
      {"chain.dds", texture_fixtures::Dds(D3DFMT_A8R8G8B8, 16, 8, {d3dx::EncodeLevel(D3DFMT_A8R8G8B8, image)}),
       D3DFMT_A8R8G8B8, image},
      {"chain.png", texture_fixtures::Png(image, true), D3DFMT_A8R8G8B8, image},
      {"chain.bmp", texture_fixtures::Bmp24(opaque), D3DFMT_X8R8G8B8, opaque},
      {"chain.tga", texture_fixtures::Tga(image, true, true), D3DFMT_A8R8G8B8, image},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirect3DTexture9* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(LoadAsTheBankDoes(context.Device(), Write(c.name, c.bytes), &info, &texture), S_OK);
    EXPECT_EQ(info.Width, 16u);
    EXPECT_EQ(info.Height, 8u);
    // The info describes the file, which has one level. The texture has five: 16x8, 8x4, 4x2, 2x1
    // and 1x1.
    EXPECT_EQ(info.MipLevels, 1u);
    EXPECT_EQ(texture->GetLevelCount(), 5u);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(4, &desc), S_OK);
    EXPECT_EQ(desc.Format, c.format);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(desc.Width, 1u);
    // Both sides are decoded to ARGB, so the unused byte of X8R8G8B8 does not take part in the
    // comparison.
    EXPECT_EQ(d3dx::DecodeLevel(c.format, 16, 8, ReadLevel(texture, 0)).pixels,
              d3dx::DecodeLevel(c.format, 16, 8, d3dx::EncodeLevel(c.format, c.texels)).pixels);
    texture->Release();
  }
}

TEST_F(TextureOnDevice, CompressedFilesKeepTheirOwnLevels) {
  for (D3DFORMAT format : {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    SCOPED_TRACE(format);
    std::vector<d3dx::LevelBytes> levels;
    // The file brings the whole chain, so there is nothing left to filter. Comparing raw bytes
    // below would show up any decoding and packing again.
    for (UINT side : {8u, 4u, 2u, 1u}) {
      levels.push_back(d3dx::EncodeLevel(format, texture_fixtures::Pattern(side, side, true)));
    }
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(LoadAsTheBankDoes(context.Device(), Write("own_levels.dds", texture_fixtures::Dds(format, 8, 8, levels)),
                                nullptr, &texture),
              S_OK);
    ASSERT_EQ(texture->GetLevelCount(), 4u);
    for (UINT level = 0; level < 4; ++level) EXPECT_EQ(ReadLevel(texture, level), levels[level]) << level;
    texture->Release();
  }
}

TEST_F(TextureOnDevice, ModelTexturesLoadWithEveryChoiceLeftToTheFile) {
  const ArgbImage image = texture_fixtures::Pattern(8, 8, false);
  IDirect3DTexture9* texture = nullptr;
  // The short call has no size, format or filter arguments. JPEG changes texels slightly, so only
  // the format and the chain of 8, 4, 2, 1 are checked.
  ASSERT_EQ(D3DXCreateTextureFromFileA(context.Device(), Write("model.jpg", texture_fixtures::Jpeg(image)).c_str(),
                                       &texture),
            S_OK);
  EXPECT_EQ(texture->GetLevelCount(), 4u);
  D3DSURFACE_DESC desc;
  texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  texture->Release();
}

TEST_F(TextureOnDevice, MissingAndBrokenFilesLeaveNoTexture) {
  Bytes cut = texture_fixtures::Png(texture_fixtures::Pattern(8, 8, true), true);
  // The front half still begins with the PNG signature, so the file is recognised and must fail on
  // its missing data.
  cut.resize(cut.size() / 2);
  struct Case {
    std::string path;
    HRESULT result;
  };
  // 0x80070002 is the Windows "file not found" error as an HRESULT, which keeps a missing file
  // apart from a broken one.
  const Case cases[] = {
      {texture_fixtures::TestFileFolder() + "no_such_file.dds", static_cast<HRESULT>(0x80070002u)},
      {Write("cut.png", cut), D3DXERR_INVALIDDATA},
      {Write("noise.dds", Bytes(300, 0xA5)), D3DXERR_INVALIDDATA},
  };
  for (const Case& c : cases) {
    // Starts as a non-null marker that is never followed, so a null afterwards proves that the
    // failing call cleared it.
    IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(LoadAsTheBankDoes(context.Device(), c.path, nullptr, &texture), c.result) << c.path;
    EXPECT_EQ(texture, nullptr);
  }
}

}  // namespace
