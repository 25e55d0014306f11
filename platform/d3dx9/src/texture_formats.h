// The texel formats textures are loaded into: their level sizes, and the
// conversion of a level to and from 0xAARRGGBB texels.
#pragma once

#include "texture_image.h"

#include <array>
#include <cstddef>

namespace d3dx {

// True for the formats a level can be decoded from and encoded to.
bool IsLoadableFormat(D3DFORMAT format);
bool IsBlockCompressed(D3DFORMAT format);

// The same layout with an alpha channel (a colour key needs one to mean anything).
D3DFORMAT WithAlpha(D3DFORMAT format);

// max(1, size >> level).
UINT LevelSide(UINT size, UINT level);

// Levels from size down to 1 by 1.
UINT FullChainLength(UINT width, UINT height);

// One row of texels, or of 4x4 blocks, and how many such rows a level has.
size_t RowBytes(D3DFORMAT format, UINT width);
UINT RowCount(D3DFORMAT format, UINT height);
size_t LevelByteSize(D3DFORMAT format, UINT width, UINT height);

// Level bytes of a loadable format to texels and back; the level's byte size must match.
ArgbImage DecodeLevel(D3DFORMAT format, UINT width, UINT height, const LevelBytes& level);
LevelBytes EncodeLevel(D3DFORMAT format, const ArgbImage& image);

// A texel of 1 to 4 little-endian bytes.
DWORD ReadLittleEndian(const BYTE* at, UINT bytes);

// A texel described by alpha, red, green and blue bit masks to 0xAARRGGBB;
// a channel without a mask reads as full.
using ChannelMasks = std::array<DWORD, 4>;
DWORD UnpackMasked(DWORD texel, const ChannelMasks& argbMasks);

// DXT1, DXT3 and DXT5 blocks, used by the two above.
ArgbImage DecodeBlocks(D3DFORMAT format, UINT width, UINT height, const LevelBytes& level);
LevelBytes EncodeBlocks(D3DFORMAT format, const ArgbImage& image);

}  // namespace d3dx
