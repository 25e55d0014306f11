// Level sizes and texel conversion of the uncompressed loadable formats;
// the block formats are handed to the DXT codec.
#include "texture_formats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace d3dx {
namespace {

struct Channel {
  UINT bits;
  UINT shift;
};

// A packed texel: alpha, red, green, blue; an alpha of no bits reads as opaque.
struct PackedLayout {
  D3DFORMAT format;
  UINT bytes;
  std::array<Channel, 4> argb;
};

constexpr std::array<PackedLayout, 7> PackedLayouts = {{
    {D3DFMT_A8R8G8B8, 4, {{{8, 24}, {8, 16}, {8, 8}, {8, 0}}}},
    {D3DFMT_X8R8G8B8, 4, {{{0, 0}, {8, 16}, {8, 8}, {8, 0}}}},
    {D3DFMT_R5G6B5, 2, {{{0, 0}, {5, 11}, {6, 5}, {5, 0}}}},
    {D3DFMT_A1R5G5B5, 2, {{{1, 15}, {5, 10}, {5, 5}, {5, 0}}}},
    {D3DFMT_X1R5G5B5, 2, {{{0, 0}, {5, 10}, {5, 5}, {5, 0}}}},
    {D3DFMT_A4R4G4B4, 2, {{{4, 12}, {4, 8}, {4, 4}, {4, 0}}}},
    {D3DFMT_X4R4G4B4, 2, {{{0, 0}, {4, 8}, {4, 4}, {4, 0}}}},
}};

// Block formats are not in the table and give nullopt just like unknown ones, so callers test
// IsBlockCompressed first.
std::optional<PackedLayout> FindPacked(D3DFORMAT format) {
  for (const PackedLayout& layout : PackedLayouts) {
    if (layout.format == format) return layout;
  }
  return std::nullopt;
}

DWORD ExpandChannel(DWORD texel, Channel channel) {
  if (channel.bits == 0) return 0xFF;
  const DWORD max = (1u << channel.bits) - 1;
  const DWORD value = (texel >> channel.shift) & max;
  // Rounds to nearest: a 6-bit 32 gives (32 * 255 + 31) / 63 = 130, and a set 1-bit alpha gives
  // 255.
  return (value * 255 + max / 2) / max;
}

DWORD PackChannel(DWORD byte, Channel channel) {
  if (channel.bits == 0) return 0;
  const DWORD max = (1u << channel.bits) - 1;
  // Rounding puts the threshold of a 1-bit alpha at half: 127 packs to 0 and 128 to 1.
  return ((byte * max + 127) / 255) << channel.shift;
}

void WriteTexel(BYTE* at, UINT bytes, DWORD texel) {
  for (UINT i = 0; i < bytes; ++i) at[i] = static_cast<BYTE>(texel >> (8 * i));
}

}  // namespace

DWORD ReadLittleEndian(const BYTE* at, UINT bytes) {
  DWORD value = 0;
  for (UINT i = 0; i < bytes; ++i) value |= static_cast<DWORD>(at[i]) << (8 * i);
  return value;
}

DWORD UnpackMasked(DWORD texel, const ChannelMasks& argbMasks) {
  DWORD argb = 0;
  for (size_t c = 0; c < 4; ++c) {
    DWORD value = 0xFF;
    // The test also protects the shift: countr_zero of 0 is 32, too far to shift a DWORD.
    if (argbMasks[c] != 0) {
      const int shift = std::countr_zero(argbMasks[c]);
      // The shifted mask is the channel's largest value. Mask 0x3E0 gives shift 5 and max 31, so a
      // full channel of 31 becomes 255.
      const ULONGLONG max = argbMasks[c] >> shift;
      value = static_cast<DWORD>(((texel & argbMasks[c]) >> shift) * 255 / max);
    }
    argb |= value << (24 - 8 * c);
  }
  return argb;
}

bool IsBlockCompressed(D3DFORMAT format) {
  return format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5;
}

bool IsLoadableFormat(D3DFORMAT format) { return IsBlockCompressed(format) || FindPacked(format).has_value(); }

// R5G6B5 gives up one bit of green to make room for alpha. Formats that have alpha already, the
// DXT formats and unknown ones come back unchanged.
D3DFORMAT WithAlpha(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8: return D3DFMT_A8R8G8B8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5: return D3DFMT_A1R5G5B5;
    case D3DFMT_X4R4G4B4: return D3DFMT_A4R4G4B4;
    default: return format;
  }
}

// Shifting a 32-bit value by 32 or more is undefined, hence the separate case. A size of 20 at
// level 3 gives 2.
UINT LevelSide(UINT size, UINT level) { return level >= 32 ? 1 : std::max(1u, size >> level); }

// The longer side sets the length; LevelSide holds the shorter one at 1 meanwhile. For 20 by 4 the
// sides 20, 10, 5, 2, 1 make five levels.
UINT FullChainLength(UINT width, UINT height) {
  UINT levels = 1;
  for (UINT side = std::max(width, height); side > 1; side >>= 1) ++levels;
  return levels;
}

size_t RowBytes(D3DFORMAT format, UINT width) {
  if (IsBlockCompressed(format)) {
    const size_t blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
    // The division comes before the multiplication to give whole blocks: a DXT1 row 5 texels wide
    // is 2 * 8 = 16 bytes. A width of 0 counts as one block.
    return (std::max(1u, width) + 3) / 4 * blockBytes;
  }
  const std::optional<PackedLayout> layout = FindPacked(format);
  // An unknown format yields 0 instead of failing, and LevelByteSize then returns 0 too.
  return layout ? size_t{width} * layout->bytes : 0;
}

UINT RowCount(D3DFORMAT format, UINT height) {
  return IsBlockCompressed(format) ? (std::max(1u, height) + 3) / 4 : height;
}

size_t LevelByteSize(D3DFORMAT format, UINT width, UINT height) {
  return RowBytes(format, width) * RowCount(format, height);
}

ArgbImage DecodeLevel(D3DFORMAT format, UINT width, UINT height, const LevelBytes& level) {
  if (IsBlockCompressed(format)) return DecodeBlocks(format, width, height, level);
  // value() throws for a format outside the table, so callers must pass one that IsLoadableFormat
  // accepts. EncodeLevel has the same condition.
  const PackedLayout layout = FindPacked(format).value();
  ArgbImage image{width, height, std::vector<DWORD>(size_t{width} * height)};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const DWORD texel = ReadLittleEndian(&level[i * layout.bytes], layout.bytes);
    DWORD argb = 0;
    // Channel 0 is alpha and lands in the top byte; the shifts run 24, 16, 8, 0.
    for (size_t c = 0; c < 4; ++c) argb |= ExpandChannel(texel, layout.argb[c]) << (24 - 8 * c);
    image.pixels[i] = argb;
  }
  return image;
}

LevelBytes EncodeLevel(D3DFORMAT format, const ArgbImage& image) {
  if (IsBlockCompressed(format)) return EncodeBlocks(format, image);
  const PackedLayout layout = FindPacked(format).value();
  LevelBytes level(image.pixels.size() * layout.bytes);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    DWORD texel = 0;
    // Takes the bytes in the same alpha-first order as the layout. A channel of no bits adds
    // nothing, so the X bits are written as 0.
    for (size_t c = 0; c < 4; ++c) texel |= PackChannel((image.pixels[i] >> (24 - 8 * c)) & 0xFF, layout.argb[c]);
    WriteTexel(&level[i * layout.bytes], layout.bytes, texel);
  }
  return level;
}

}  // namespace d3dx
