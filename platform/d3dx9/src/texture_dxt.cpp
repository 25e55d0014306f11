// DXT1, DXT3 and DXT5 blocks: decoding for conversion and filtering, and a
// plain bounding-box encoder for the mip levels a file does not carry.
#include "texture_formats.h"

#include <algorithm>
#include <array>

namespace d3dx {
namespace {

using Block = std::array<DWORD, 16>;  // 4x4 texels, 0xAARRGGBB, row-major
using Palette = std::array<DWORD, 4>;

DWORD Channel(DWORD argb, int shift) { return (argb >> shift) & 0xFF; }

DWORD Rgb565ToArgb(WORD c) {
  const DWORD r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // Adding half the divisor rounds to the nearest value: a red of 16 gives (16 * 255 + 15) / 31 =
  // 132.
  return 0xFF000000u | ((r * 255 + 15) / 31) << 16 | ((g * 255 + 31) / 63) << 8 | (b * 255 + 15) / 31;
}

// Rounds to nearest as well, so the 132 that Rgb565ToArgb makes from 16 comes back as (132 * 31 +
// 127) / 255 = 16. Alpha is dropped.
WORD ArgbTo565(DWORD argb) {
  const DWORD r = (Channel(argb, 16) * 31 + 127) / 255;
  const DWORD g = (Channel(argb, 8) * 63 + 127) / 255;
  const DWORD b = (Channel(argb, 0) * 31 + 127) / 255;
  return static_cast<WORD>(r << 11 | g << 5 | b);
}

// weightA parts of a and weightB parts of b, over their sum, channel by channel.
DWORD Mix(DWORD a, DWORD b, DWORD weightA, DWORD weightB) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    out |= (Channel(a, shift) * weightA + Channel(b, shift) * weightB) / (weightA + weightB) << shift;
  }
  return out;
}

// The order of the endpoints selects the mode. With c0 > c1 there are four opaque colours;
// otherwise, if transparency is allowed, there are three and index 3 is transparent black. DXT3
// and DXT5 pass false and get four colours in either order.
Palette ColourPalette(WORD c0, WORD c1, bool allowTransparent) {
  const DWORD p0 = Rgb565ToArgb(c0), p1 = Rgb565ToArgb(c1);
  // Between channel values 255 and 0 the two mixed entries are 170 and 85.
  if (c0 > c1 || !allowTransparent) return {p0, p1, Mix(p0, p1, 2, 1), Mix(p0, p1, 1, 2)};
  return {p0, p1, Mix(p0, p1, 1, 1), 0};
}

// Here too the order selects the mode: a0 > a1 gives six values in between, any other order gives
// four plus fixed 0 and 255. For 255 and 0, entry 2 is 6 * 255 / 7 = 218 and entry 7 is 36.
std::array<DWORD, 8> AlphaPalette(DWORD a0, DWORD a1) {
  std::array<DWORD, 8> alpha{a0, a1};
  if (a0 > a1) {
    for (DWORD i = 1; i < 7; ++i) alpha[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    for (DWORD i = 1; i < 5; ++i) alpha[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    alpha[6] = 0;
    alpha[7] = 255;
  }
  return alpha;
}

ULONGLONG ReadLittle(const BYTE* at, int bytes) {
  ULONGLONG value = 0;
  // Widening before the shift matters, since the eighth byte moves up by 56 bits.
  for (int i = 0; i < bytes; ++i) value |= static_cast<ULONGLONG>(at[i]) << (8 * i);
  return value;
}

void WriteLittle(BYTE* at, int bytes, ULONGLONG value) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

void DecodeColours(const BYTE* at, bool allowTransparent, Block* block) {
  const auto c0 = static_cast<WORD>(ReadLittle(at, 2)), c1 = static_cast<WORD>(ReadLittle(at + 2, 2));
  const Palette palette = ColourPalette(c0, c1, allowTransparent);
  const ULONGLONG indices = ReadLittle(at + 4, 4);
  // Each texel has a 2-bit index, with texel 0 in the lowest bits.
  for (int i = 0; i < 16; ++i) (*block)[i] = palette[(indices >> (2 * i)) & 3];
}

void ReplaceAlpha(Block* block, int i, DWORD alpha) { (*block)[i] = ((*block)[i] & 0x00FFFFFFu) | alpha << 24; }

Block DecodeBlock(D3DFORMAT format, const BYTE* at) {
  Block block{};
  if (format == D3DFMT_DXT1) {
    DecodeColours(at, true, &block);
    return block;
  }
  // In DXT3 and DXT5 the colours follow 8 bytes of alpha. They must be decoded first, because
  // DecodeColours writes whole texels and would overwrite the alpha set below.
  DecodeColours(at + 8, false, &block);
  const ULONGLONG bits = ReadLittle(at, 8);
  if (format == D3DFMT_DXT3) {
    // Multiplying by 17 spreads 4 bits over the full range exactly: 0 stays 0 and 15 becomes 255.
    for (int i = 0; i < 16; ++i) ReplaceAlpha(&block, i, ((bits >> (4 * i)) & 15) * 17);
    return block;
  }
  const std::array<DWORD, 8> alpha = AlphaPalette(at[0], at[1]);
  // The two endpoints fill the low 16 bits, and sixteen 3-bit indices take up the other 48.
  for (int i = 0; i < 16; ++i) ReplaceAlpha(&block, i, alpha[(bits >> (16 + 3 * i)) & 7]);
  return block;
}

// Squared distance of the colour channels.
DWORD ColourDistance(DWORD a, DWORD b) {
  DWORD sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>(Channel(a, shift)) - static_cast<int>(Channel(b, shift));
    sum += static_cast<DWORD>(d * d);
  }
  return sum;
}

// Only the first count candidates are considered, which lets EncodeColours leave out the
// transparent entry. On a tie the lower index wins.
template <size_t N>
DWORD Nearest(const std::array<DWORD, N>& candidates, size_t count, DWORD value, DWORD (*distance)(DWORD, DWORD)) {
  DWORD best = 0;
  for (DWORD i = 1; i < count; ++i) {
    if (distance(candidates[i], value) < distance(candidates[best], value)) best = i;
  }
  return best;
}

DWORD AlphaDistance(DWORD a, DWORD b) { return a > b ? a - b : b - a; }


// Endpoints are the two texels farthest apart, which keeps a block of two
// colours exact; DXT1 keeps texels under half alpha as its transparent index 3.
void EncodeColours(const Block& block, bool allowTransparent, BYTE* at) {
  auto isTransparent = [&](DWORD texel) { return allowTransparent && Channel(texel, 24) < 128; };
  bool anyTransparent = false;
  DWORD first = 0, second = 0, widest = 0;
  for (size_t i = 0; i < block.size(); ++i) {
    anyTransparent |= isTransparent(block[i]);
    // Starting j at i pairs each texel with itself, and the >= accepts a distance of 0. A block
    // with a single opaque texel thus still takes its endpoints from that texel; one with none
    // keeps both at 0.
    for (size_t j = i; j < block.size(); ++j) {
      if (isTransparent(block[i]) || isTransparent(block[j])) continue;
      if (ColourDistance(block[i], block[j]) >= widest) {
        widest = ColourDistance(block[i], block[j]);
        first = block[i];
        second = block[j];
      }
    }
  }
  WORD c0 = ArgbTo565(first), c1 = ArgbTo565(second);
  // Endpoint order tells the decoder the mode, so transparent blocks need c0 <= c1 and the others
  // want c0 >= c1. An opaque block of 0x001F and 0xF800 therefore stores 0xF800 first. The palette
  // is built after the swap so that the indices fit the stored order.
  if (anyTransparent ? c0 > c1 : c0 < c1) std::swap(c0, c1);
  const Palette palette = ColourPalette(c0, c1, allowTransparent);
  // Equal endpoints put DXT1 in its three-colour mode, whose index 3 is transparent.
  const size_t opaqueChoices = anyTransparent || (allowTransparent && c0 == c1) ? 3 : 4;
  ULONGLONG indices = 0;
  for (int i = 0; i < 16; ++i) {
    // anyTransparent stays false for DXT3 and DXT5, so their texels get the nearest colour however
    // low their alpha is.
    const bool transparent = anyTransparent && Channel(block[i], 24) < 128;
    const DWORD index = transparent ? 3 : Nearest(palette, opaqueChoices, block[i], ColourDistance);
    indices |= static_cast<ULONGLONG>(index) << (2 * i);
  }
  WriteLittle(at, 2, c0);
  WriteLittle(at + 2, 2, c1);
  WriteLittle(at + 4, 4, indices);
}

void EncodeInterpolatedAlpha(const Block& block, BYTE* at) {
  // The starting values are the wrong way round on purpose: the first texel replaces both, leaving
  // a0 as the maximum and a1 as the minimum.
  DWORD a0 = 0, a1 = 255;
  for (DWORD texel : block) {
    a0 = std::max(a0, Channel(texel, 24));
    a1 = std::min(a1, Channel(texel, 24));
  }
  const std::array<DWORD, 8> alpha = AlphaPalette(a0, a1);
  ULONGLONG bits = a0 | a1 << 8;
  for (int i = 0; i < 16; ++i) {
    // Since a0 is the maximum, AlphaPalette uses its eight-step mode unless both are equal. In
    // that case every texel has that same alpha and index 0 is exact.
    const DWORD index = a0 == a1 ? 0 : Nearest(alpha, 8, Channel(block[i], 24), AlphaDistance);
    bits |= static_cast<ULONGLONG>(index) << (16 + 3 * i);
  }
  WriteLittle(at, 8, bits);
}

void EncodeBlock(D3DFORMAT format, const Block& block, BYTE* at) {
  if (format == D3DFMT_DXT1) {
    EncodeColours(block, true, at);
    return;
  }
  if (format == D3DFMT_DXT3) {
    ULONGLONG bits = 0;
    // Rounds alpha to 4 bits: 128 gives (128 * 15 + 127) / 255 = 8, which DecodeBlock reads back
    // as 136.
    for (int i = 0; i < 16; ++i) bits |= static_cast<ULONGLONG>((Channel(block[i], 24) * 15 + 127) / 255) << (4 * i);
    WriteLittle(at, 8, bits);
  } else {
    EncodeInterpolatedAlpha(block, at);
  }
  EncodeColours(block, false, at + 8);
}

size_t BlockBytes(D3DFORMAT format) { return format == D3DFMT_DXT1 ? 8 : 16; }

}  // namespace

ArgbImage DecodeBlocks(D3DFORMAT format, UINT width, UINT height, const LevelBytes& level) {
  ArgbImage image{width, height, std::vector<DWORD>(size_t{width} * height)};
  // Rounds up to whole blocks: a width of 5 takes two.
  const UINT blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
  for (UINT by = 0; by < blocksHigh; ++by) {
    for (UINT bx = 0; bx < blocksWide; ++bx) {
      const Block block = DecodeBlock(format, &level[(size_t{by} * blocksWide + bx) * BlockBytes(format)]);
      for (UINT i = 0; i < 16; ++i) {
        const UINT x = bx * 4 + i % 4, y = by * 4 + i / 4;
        // Edge blocks still hold 16 texels; those outside the level are dropped.
        if (x < width && y < height) image.pixels[size_t{y} * width + x] = block[i];
      }
    }
  }
  return image;
}

LevelBytes EncodeBlocks(D3DFORMAT format, const ArgbImage& image) {
  LevelBytes level(LevelByteSize(format, image.width, image.height));
  const UINT blocksWide = (image.width + 3) / 4, blocksHigh = (image.height + 3) / 4;
  for (UINT by = 0; by < blocksHigh; ++by) {
    for (UINT bx = 0; bx < blocksWide; ++bx) {
      // Texels past a small level's edge repeat the edge, so they change no endpoint.
      Block block;
      for (UINT i = 0; i < 16; ++i) {
        const UINT x = std::min(bx * 4 + i % 4, image.width - 1), y = std::min(by * 4 + i / 4, image.height - 1);
        block[i] = image.pixels[size_t{y} * image.width + x];
      }
      EncodeBlock(format, block, &level[(size_t{by} * blocksWide + bx) * BlockBytes(format)]);
    }
  }
  return level;
}

}  // namespace d3dx
