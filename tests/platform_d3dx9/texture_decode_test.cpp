// The image decoders on files the tests make: every format decodes to the
// texels written, and short, damaged or lying files are refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/texture_fixtures.h"

namespace {

using d3dx::ArgbImage;
using d3dx::SurfaceImage;
using texture_fixtures::Bytes;

// Runs the decoders on files built in memory and compares the results as 32-bit ARGB. A decoded
// SurfaceImage keeps its levels in its own format, so TopLevel turns level 0 into ARGB before
// texels are compared. The list from EveryFileKind feeds the round-trip, truncation and
// damaged-byte tests. The header tests instead patch fields of a good file and expect
// D3DXERR_INVALIDDATA, while the packed, masked and block tests spell out the stored bytes and the
// exact colours they must give.
ArgbImage TopLevel(const SurfaceImage& surface) {
  return d3dx::DecodeLevel(surface.format, surface.width, surface.height, surface.levels.at(0));
}

// The image comes in by value, so the caller's copy keeps its alpha. The OR sets alpha to 255 and
// leaves the colour alone: 0x80112233 becomes 0xFF112233.
ArgbImage Opaque(ArgbImage image) {
  for (DWORD& pixel : image.pixels) pixel |= 0xFF000000u;
  return image;
}

// Indexes b with a's positions, so b needs at least as many pixels; callers check width and height
// first. Alpha counts like the colour channels.
int LargestChannelError(const ArgbImage& a, const ArgbImage& b) {
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      // Both bytes become int before the subtraction. Unsigned, 0x10 - 0x20 would wrap to a huge
      // number instead of giving -16.
      const int d = static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      largest = std::max(largest, std::abs(d));
    }
  }
  return largest;
}

// One file with what decoding it must report. The format is the one expected of the decoded
// surface, which can differ from the file's own storage: a palette BMP comes out as X8R8G8B8.
struct FileCase {
  std::string name;
  Bytes bytes;
  D3DXIMAGE_FILEFORMAT fileFormat;
  D3DFORMAT format;
  ArgbImage expected;
  // Largest difference allowed in one channel of one texel. It is 0 for the lossless kinds and 8
  // for JPEG, which does not keep texels exactly.
  int tolerance;
};

std::vector<FileCase> EveryFileKind() {
  const ArgbImage withAlpha = texture_fixtures::Pattern(8, 4, true);
  const ArgbImage opaque = Opaque(withAlpha);
  // A 24-bit row of 5 pixels is 15 bytes, which BMP pads to 16. A decoder that forgot the padding
  // would shift each row after the first.
  const ArgbImage odd = Opaque(texture_fixtures::Pattern(5, 3, false));
  std::vector<d3dx::LevelBytes> argbLevel{d3dx::EncodeLevel(D3DFMT_A8R8G8B8, withAlpha)};
  return {
      {"dds_a8r8g8b8", texture_fixtures::Dds(D3DFMT_A8R8G8B8, 8, 4, argbLevel), D3DXIFF_DDS, D3DFMT_A8R8G8B8,
       withAlpha, 0},
      {"png_alpha", texture_fixtures::Png(withAlpha, true), D3DXIFF_PNG, D3DFMT_A8R8G8B8, withAlpha, 0},
      {"png_opaque", texture_fixtures::Png(opaque, false), D3DXIFF_PNG, D3DFMT_X8R8G8B8, opaque, 0},
      {"jpeg", texture_fixtures::Jpeg(opaque), D3DXIFF_JPG, D3DFMT_X8R8G8B8, opaque, 8},
      {"bmp24_odd_width", texture_fixtures::Bmp24(odd), D3DXIFF_BMP, D3DFMT_X8R8G8B8, odd, 0},
      {"bmp32_alpha", texture_fixtures::Bmp32WithAlpha(withAlpha), D3DXIFF_BMP, D3DFMT_A8R8G8B8, withAlpha, 0},
      {"bmp8_palette", texture_fixtures::Bmp8(opaque), D3DXIFF_BMP, D3DFMT_X8R8G8B8, opaque, 0},
      {"tga24", texture_fixtures::Tga(opaque, false, false), D3DXIFF_TGA, D3DFMT_X8R8G8B8, opaque, 0},
      {"tga32_alpha", texture_fixtures::Tga(withAlpha, true, false), D3DXIFF_TGA, D3DFMT_A8R8G8B8, withAlpha, 0},
      {"tga_run_length", texture_fixtures::Tga(withAlpha, true, true), D3DXIFF_TGA, D3DFMT_A8R8G8B8, withAlpha, 0},
  };
}

TEST(TextureDecode, EveryFileKindGivesItsTexels) {
  for (const FileCase& file : EveryFileKind()) {
    SCOPED_TRACE(file.name);
    SurfaceImage surface;
    D3DXIMAGE_FILEFORMAT fileFormat;
    // Asserted, because the checks below read the surface and it holds nothing useful after a
    // failure.
    ASSERT_EQ(d3dx::DecodeImageFile(file.bytes, &surface, &fileFormat), S_OK);
    EXPECT_EQ(fileFormat, file.fileFormat);
    EXPECT_EQ(surface.format, file.format);
    // The sizes must match before LargestChannelError runs, since it walks both pixel arrays with
    // one index.
    ASSERT_EQ(surface.width, file.expected.width);
    ASSERT_EQ(surface.height, file.expected.height);
    ASSERT_EQ(surface.levels.size(), 1u);
    EXPECT_LE(LargestChannelError(TopLevel(surface), file.expected), file.tolerance);
  }
}

TEST(TextureDecode, RunLengthTgaWithRepeatsMatchesItsPixels) {
  ArgbImage image = texture_fixtures::Pattern(6, 2, true);
  // Texels 1 to 4 of the six in the first row get one colour, which gives the encoder a run to
  // pack between differing neighbours.
  std::fill(image.pixels.begin() + 1, image.pixels.begin() + 5, 0x80112233u);
  const Bytes bytes = texture_fixtures::Tga(image, true, true);
  // Uncompressed, the file would take the 18-byte header plus 12 texels of 4 bytes, 66 in all.
  // Being smaller shows that a repeat packet was written, so the decoder's repeat path does get
  // used.
  EXPECT_LT(bytes.size(), 18 + image.pixels.size() * 4);
  SurfaceImage surface;
  ASSERT_EQ(d3dx::DecodeTga(bytes, &surface), S_OK);
  EXPECT_EQ(TopLevel(surface).pixels, image.pixels);
}

TEST(TextureDecode, EveryTruncationIsRefused) {
  for (const FileCase& file : EveryFileKind()) {
    SCOPED_TRACE(file.name);
    // Tries each length from the empty file to one byte short of the whole. The last step means a
    // fixture must not end in bytes the decoder can do without.
    for (size_t length = 0; length < file.bytes.size(); ++length) {
      SurfaceImage surface;
      D3DXIMAGE_FILEFORMAT fileFormat;
      // The cut file gets a buffer of its own length, so a read past its end leaves the vector
      // instead of quietly finding the bytes that were cut off.
      const Bytes shortFile(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(length));
      ASSERT_TRUE(FAILED(d3dx::DecodeImageFile(shortFile, &surface, &fileFormat))) << "length " << length;
    }
  }
}

// Any single damaged byte either still decodes or is refused, and never
// reads outside the file (the sanitiser build watches this).
TEST(TextureDecode, DamagedBytesNeverReadOutsideTheFile) {
  for (const FileCase& file : EveryFileKind()) {
    SCOPED_TRACE(file.name);
    for (size_t at = 0; at < file.bytes.size(); ++at) {
      // Zero, the largest positive signed byte and all bits set push sizes, counts and offsets to
      // their extremes. Each byte is damaged alone, on a fresh copy.
      for (BYTE value : {BYTE{0x00}, BYTE{0x7F}, BYTE{0xFF}}) {
        Bytes damaged = file.bytes;
        damaged[at] = value;
        SurfaceImage surface;
        D3DXIMAGE_FILEFORMAT fileFormat;
        // Success is allowed, since a changed texel byte is just another colour. The level must
        // then have exactly the size that the reported format, width and height call for.
        if (SUCCEEDED(d3dx::DecodeImageFile(damaged, &surface, &fileFormat))) {
          EXPECT_EQ(surface.levels.at(0).size(),
                    d3dx::LevelByteSize(surface.format, surface.width, surface.height));
        }
      }
    }
  }
}

// A named edit that makes one good file false; tell changes the bytes in place.
struct Lie {
  std::string name;
  std::function<void(Bytes*)> tell;
};

// Writes the low byte first, as these file headers store numbers: 0x21007 becomes 07 10 02 00.
// There is no bounds check, so at + 3 must lie inside the file.
void Set32(Bytes* bytes, size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The two-byte form of Set32, for fields whose neighbours must stay untouched: 5 becomes 05 00.
void Set16(Bytes* bytes, size_t at, WORD value) {
  (*bytes)[at] = static_cast<BYTE>(value);
  (*bytes)[at + 1] = static_cast<BYTE>(value >> 8);
}

void ExpectEveryLieRefused(const Bytes& honest, const std::vector<Lie>& lies) {
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.name);
    // Each lie starts from a fresh copy, so edits do not pile up and a refusal belongs to the lie
    // named in the trace.
    Bytes bytes = honest;
    lie.tell(&bytes);
    SurfaceImage surface;
    D3DXIMAGE_FILEFORMAT fileFormat;
    EXPECT_EQ(d3dx::DecodeImageFile(bytes, &surface, &fileFormat), D3DXERR_INVALIDDATA);
  }
}

TEST(TextureDecode, DdsHeadersThatLieAreRefused) {
  const ArgbImage image = texture_fixtures::Pattern(4, 4, true);
  const Bytes honest = texture_fixtures::Dds(D3DFMT_A8R8G8B8, 4, 4, {d3dx::EncodeLevel(D3DFMT_A8R8G8B8, image)});
  // Offsets count from the file's start, including the four-byte magic: height is at 12, width at
  // 16, level count at 28. The 4x4 image has 64 bytes of texels, while width 5 needs 80 and three
  // levels need 64 + 16 + 4 = 84. Four levels are one more than a 4x4 chain has. The flags value
  // 0x21007 includes the bit that says the level count is valid.
  ExpectEveryLieRefused(honest, {
      {"wider than the data", [](Bytes* b) { Set32(b, 16, 5); }},
      {"huge", [](Bytes* b) { Set32(b, 16, 0x7FFFFFFF); Set32(b, 12, 0x7FFFFFFF); }},
      {"no width", [](Bytes* b) { Set32(b, 16, 0); }},
      {"more levels than data", [](Bytes* b) { Set32(b, 8, 0x21007); Set32(b, 28, 3); }},
      {"more levels than the size allows", [](Bytes* b) { Set32(b, 8, 0x21007); Set32(b, 28, 4); }},
      {"header size", [](Bytes* b) { Set32(b, 4, 100); }},
      {"unknown code", [](Bytes* b) { Set32(b, 80, 0x4); Set32(b, 84, MAKEFOURCC('A', 'T', 'I', '1')); }},
      {"cube map", [](Bytes* b) { Set32(b, 112, 0x200); }},
      {"8-bit masks", [](Bytes* b) { Set32(b, 88, 8); }},
  });
}

TEST(TextureDecode, BmpAndTgaHeadersThatLieAreRefused) {
  const ArgbImage image = texture_fixtures::Pattern(4, 4, false);
  // The 4x4 image has 4 rows of 12 bytes, 48 in all, so a height of 5 would need 60. Width is a
  // signed field, in which 0xFFFFFFFC reads as -4.
  ExpectEveryLieRefused(texture_fixtures::Bmp24(image), {
      {"pixels past the end", [](Bytes* b) { Set32(b, 10, 5000); }},
      {"taller than the data", [](Bytes* b) { Set32(b, 22, 5); }},
      {"negative width", [](Bytes* b) { Set32(b, 18, 0xFFFFFFFC); }},
      {"odd bit count", [](Bytes* b) { Set16(b, 28, 7); }},
      {"run-length", [](Bytes* b) { Set32(b, 30, 1); }},
      {"info size past the end", [](Bytes* b) { Set32(b, 14, 0x10000); }},
  });
  // Offset 46 holds the number of palette entries, 4 bytes each. 200 is a legal count but needs
  // 800 bytes; 1000 is more than the 256 entries an 8-bit index can reach.
  ExpectEveryLieRefused(texture_fixtures::Bmp8(image), {
      {"palette past the end", [](Bytes* b) { Set32(b, 46, 200); }},
      {"palette too long", [](Bytes* b) { Set32(b, 46, 1000); }},
  });
  ExpectEveryLieRefused(texture_fixtures::Tga(image, false, false), {
      {"taller than the data", [](Bytes* b) { Set16(b, 14, 5); }},
      {"no width", [](Bytes* b) { Set16(b, 12, 0); }},
      {"colour-mapped", [](Bytes* b) { (*b)[2] = 1; }},
      {"17 bits", [](Bytes* b) { (*b)[16] = 17; }},
  });
  // Byte 18 is the first packet header, right after the 18-byte file header. 0xFF means a repeat
  // of 128 texels, but the image has only 16.
  ExpectEveryLieRefused(texture_fixtures::Tga(image, true, true), {
      {"run past the image", [](Bytes* b) { (*b)[18] = 0xFF; }},
  });
}

// Hand-made texels, so the expectations do not come from our own encoder.
TEST(TextureDecode, DdsKeepsItsPackedFormatAndTexels) {
  struct PackedCase {
    D3DFORMAT format;
    WORD first, second;
    DWORD firstArgb, secondArgb;
  };
  // In A4R4G4B4 each 4-bit value is spread over 8 bits by repeating it: 0x8F0F has alpha 8, red F,
  // green 0, blue F and becomes 0x88FF00FF. The two 1-5-5-5 formats differ in the top bit: 0x7C00
  // is transparent red with A1 but opaque red with X1.
  const PackedCase cases[] = {
      {D3DFMT_R5G6B5, 0xF800, 0x07E0, 0xFFFF0000, 0xFF00FF00},
      {D3DFMT_A1R5G5B5, 0x801F, 0x7C00, 0xFF0000FF, 0x00FF0000},
      {D3DFMT_X1R5G5B5, 0x001F, 0x7C00, 0xFF0000FF, 0xFFFF0000},
      {D3DFMT_A4R4G4B4, 0x8F0F, 0xF0F0, 0x88FF00FF, 0xFF00FF00},
  };
  for (const PackedCase& c : cases) {
    SCOPED_TRACE(c.format);
    const d3dx::LevelBytes level{BYTE(c.first), BYTE(c.first >> 8), BYTE(c.second), BYTE(c.second >> 8)};
    SurfaceImage surface;
    ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::Dds(c.format, 2, 1, {level}), &surface), S_OK);
    EXPECT_EQ(surface.format, c.format);
    // The stored bytes must come through unchanged, so a packed file is not widened to 32 bits on
    // the way.
    EXPECT_EQ(surface.levels.at(0), level);
    EXPECT_EQ(TopLevel(surface).pixels, (std::vector<DWORD>{c.firstArgb, c.secondArgb}));
  }
}

TEST(TextureDecode, DdsWithOtherMasksIsUnpacked) {
  // A8B8G8R8 and 24-bit B8G8R8: red in the low byte of the first.
  SurfaceImage surface;
  // The masks are in the order alpha, red, green, blue. The bytes 11 22 33 80 read as 0x80332211;
  // the red mask takes 0x11 and the blue mask 0x33, which gives 0x80112233.
  ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::MaskedDds(32, {{0xFF000000, 0xFF, 0xFF00, 0xFF0000}}, 1, 1,
                                                        {0x11, 0x22, 0x33, 0x80}),
                            &surface),
            S_OK);
  EXPECT_EQ(surface.format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(TopLevel(surface).pixels, std::vector<DWORD>{0x80112233u});
  // With no alpha mask the result is opaque. The three bytes read as 0x332211, and red is the high
  // byte, 0x33.
  ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::MaskedDds(24, {{0, 0xFF0000, 0xFF00, 0xFF}}, 1, 1, {0x11, 0x22, 0x33}),
                            &surface),
            S_OK);
  EXPECT_EQ(surface.format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(TopLevel(surface).pixels, std::vector<DWORD>{0xFF332211u});
}

// One 4x4 block each: colour endpoints red (0xF800) and blue (0x001F).
TEST(TextureDecode, DxtBlocksDecodeToTheirPalettes) {
  // The order of the endpoints picks the mode. 0xF800 is greater than 0x001F, so the block has
  // four opaque colours, and index 2 is two thirds red: 2 x 255 / 3 = 170 (0xAA), with blue 255 /
  // 3 = 85 (0x55).
  const d3dx::LevelBytes colours{0x00, 0xF8, 0x1F, 0x00, 0b11100100, 0, 0, 0};  // first row: indices 0, 1, 2, 3
  // With the smaller endpoint first, index 2 is the midpoint, 255 / 2 = 127 (0x7F), and index 3 is
  // transparent black.
  const d3dx::LevelBytes transparentMode{0x1F, 0x00, 0x00, 0xF8, 0b11100100, 0, 0, 0};
  SurfaceImage surface;
  ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::Dds(D3DFMT_DXT1, 4, 4, {colours}), &surface), S_OK);
  ArgbImage texels = TopLevel(surface);
  EXPECT_EQ(texels.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(texels.pixels[1], 0xFF0000FFu);
  EXPECT_EQ(texels.pixels[2], 0xFFAA0055u);
  EXPECT_EQ(texels.pixels[3], 0xFF5500AAu);
  ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::Dds(D3DFMT_DXT1, 4, 4, {transparentMode}), &surface), S_OK);
  texels = TopLevel(surface);
  EXPECT_EQ(texels.pixels[2], 0xFF7F007Fu);
  EXPECT_EQ(texels.pixels[3], 0x00000000u);

  // Each texel has a 4-bit alpha, low half of the byte first. The alpha half comes before the
  // colour half in the block, so the colours are appended.
  d3dx::LevelBytes dxt3{0x0F, 0xF0, 0, 0, 0, 0, 0, 0};  // alphas 15, 0, 0, 15 in the first row
  dxt3.insert(dxt3.end(), colours.begin(), colours.end());
  ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::Dds(D3DFMT_DXT3, 4, 4, {dxt3}), &surface), S_OK);
  texels = TopLevel(surface);
  EXPECT_EQ(texels.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(texels.pixels[1], 0x000000FFu);
  EXPECT_EQ(texels.pixels[3], 0xFF5500AAu);

  // Alpha endpoints 255 and 0, first texels at indices 0, 1, 2.
  d3dx::LevelBytes dxt5{255, 0, 0b10001000, 0, 0, 0, 0, 0};
  dxt5.insert(dxt5.end(), colours.begin(), colours.end());
  ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::Dds(D3DFMT_DXT5, 4, 4, {dxt5}), &surface), S_OK);
  texels = TopLevel(surface);
  // Alpha indices take 3 bits each from the low end: 0b10001000 gives 000, then 001, and its top
  // two bits join the next byte's low bit as 010. As 255 is greater than 0, six steps lie between
  // the endpoints.
  EXPECT_EQ(texels.pixels[0] >> 24, 255u);
  EXPECT_EQ(texels.pixels[1] >> 24, 0u);
  EXPECT_EQ(texels.pixels[2] >> 24, 218u);  // (6 x 255 + 0) / 7
}

TEST(TextureDecode, DdsKeepsItsOwnMipLevels) {
  for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_DXT1, D3DFMT_DXT5}) {
    SCOPED_TRACE(format);
    std::vector<d3dx::LevelBytes> levels;
    // Block formats round up to whole 4x4 blocks: DXT1 takes 32 bytes at side 8, then 8 bytes at
    // each of sides 4, 2 and 1.
    for (UINT side : {8u, 4u, 2u, 1u}) levels.push_back(d3dx::LevelBytes(d3dx::LevelByteSize(format, side, side), 7));
    SurfaceImage surface;
    ASSERT_EQ(d3dx::DecodeDds(texture_fixtures::Dds(format, 8, 8, levels), &surface), S_OK);
    EXPECT_EQ(surface.levels, levels);
  }
}

}  // namespace
