// DDS files: 2D surfaces, uncompressed by bit masks or DXT1/3/5, with or
// without their own mip levels. Masks of a loadable format keep that format;
// other 16-, 24- and 32-bit masks are unpacked to A8R8G8B8 or X8R8G8B8.
#include <cstring>
#include <optional>

#include "texture_formats.h"
#include "texture_image.h"

namespace d3dx {
namespace {

constexpr size_t HeaderBytes = 4 + 124;  // "DDS " and the surface description
constexpr DWORD FlagMipCount = 0x20000;
constexpr DWORD PixelAlpha = 0x1;
constexpr DWORD PixelFourCc = 0x4;
constexpr DWORD PixelRgb = 0x40;
constexpr DWORD CapsCubeOrVolume = 0x200 | 0x200000;

// ReadHeader fills this by position, so the field order is fixed. The masks stand alpha first,
// although the file stores alpha after blue.
struct DdsHeader {
  DWORD flags, height, width, mipCount;
  DWORD pixelFlags, fourCc, bitCount;
  ChannelMasks masks;  // alpha, red, green, blue
  DWORD caps2;
};

// Copies through memcpy because file data need not be aligned for a DWORD. There is no bounds
// check here: DecodeDds compares the file size with HeaderBytes before the first read.
DWORD Read32(FileBytes file, size_t offset) {
  DWORD value;
  std::memcpy(&value, file.data() + offset, 4);
  return value;
}

constexpr DWORD FourCc(char a, char b, char c, char d) {
  return DWORD(BYTE(a)) | DWORD(BYTE(b)) << 8 | DWORD(BYTE(c)) << 16 | DWORD(BYTE(d)) << 24;
}

DdsHeader ReadHeader(FileBytes file) {
  // The alpha mask counts only if the pixel flags declare alpha. Otherwise it becomes 0, so a
  // 32-bit file with stray bits in that field matches X8R8G8B8 rather than A8R8G8B8.
  const bool alpha = Read32(file, 80) & PixelAlpha;
  // Offsets count from the start of the file, so each is 4 more than its place in the surface
  // description.
  return {Read32(file, 8),
          Read32(file, 12),
          Read32(file, 16),
          Read32(file, 28),
          Read32(file, 80),
          Read32(file, 84),
          Read32(file, 88),
          {alpha ? Read32(file, 104) : 0, Read32(file, 92), Read32(file, 96), Read32(file, 100)},
          Read32(file, 112)};
}

struct MaskedFormat {
  DWORD bitCount;
  ChannelMasks masks;
  D3DFORMAT format;
};

constexpr MaskedFormat MaskedFormats[] = {
    {32, {{0xFF000000, 0xFF0000, 0xFF00, 0xFF}}, D3DFMT_A8R8G8B8},
    {32, {{0, 0xFF0000, 0xFF00, 0xFF}}, D3DFMT_X8R8G8B8},
    {16, {{0, 0xF800, 0x7E0, 0x1F}}, D3DFMT_R5G6B5},
    {16, {{0x8000, 0x7C00, 0x3E0, 0x1F}}, D3DFMT_A1R5G5B5},
    {16, {{0, 0x7C00, 0x3E0, 0x1F}}, D3DFMT_X1R5G5B5},
    {16, {{0xF000, 0xF00, 0xF0, 0xF}}, D3DFMT_A4R4G4B4},
    {16, {{0, 0xF00, 0xF0, 0xF}}, D3DFMT_X4R4G4B4},
};

// A FourCC decides alone: an unlisted code returns nullopt without trying the masks, and
// IsUnpackableMasked turns it down as well, so DecodeDds refuses the file.
std::optional<D3DFORMAT> NativeFormat(const DdsHeader& header) {
  if (header.pixelFlags & PixelFourCc) {
    if (header.fourCc == FourCc('D', 'X', 'T', '1')) return D3DFMT_DXT1;
    if (header.fourCc == FourCc('D', 'X', 'T', '3')) return D3DFMT_DXT3;
    if (header.fourCc == FourCc('D', 'X', 'T', '5')) return D3DFMT_DXT5;
    return std::nullopt;
  }
  for (const MaskedFormat& known : MaskedFormats) {
    // The bit count and all four masks must match exactly. A 32-bit layout with red and blue
    // swapped matches no row and is left to UnpackMaskedLevel.
    if (known.bitCount == header.bitCount && known.masks == header.masks) {
      return known.format;
    }
  }
  return std::nullopt;
}

// Only whole-byte texel sizes pass, which keeps the bitCount / 8 in ReadLevels and
// UnpackMaskedLevel exact.
bool IsUnpackableMasked(const DdsHeader& header) {
  const DWORD bits = header.bitCount;
  return (header.pixelFlags & PixelRgb) && !(header.pixelFlags & PixelFourCc) && (bits == 16 || bits == 24 || bits == 32);
}

// Takes rows as packed without padding and checks no bounds; ReadLevels has already made sure that
// width * height texels remain in the file.
ArgbImage UnpackMaskedLevel(const DdsHeader& header, const BYTE* texels, UINT width, UINT height) {
  const UINT bytes = header.bitCount / 8;
  ArgbImage image{width, height, std::vector<DWORD>(size_t{width} * height)};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = UnpackMasked(ReadLittleEndian(&texels[i * bytes], bytes), header.masks);
  }
  return image;
}

HRESULT ReadLevels(FileBytes file, const DdsHeader& header, std::optional<D3DFORMAT> native, SurfaceImage* out) {
  // The count is believed only when its flag is set, and a count of 0 still means one level.
  const UINT levels = (header.flags & FlagMipCount) && header.mipCount > 0 ? header.mipCount : 1;
  // A 256 by 64 image has at most 9 levels, 256 down to 1, so a count of 10 is refused. This also
  // bounds the loop below.
  if (levels > FullChainLength(header.width, header.height)) return D3DXERR_INVALIDDATA;
  size_t offset = HeaderBytes;
  for (UINT i = 0; i < levels; ++i) {
    const UINT width = LevelSide(header.width, i), height = LevelSide(header.height, i);
    const size_t bytes = native ? LevelByteSize(*native, width, height) : size_t{width} * height * (header.bitCount / 8);
    // The subtraction cannot wrap: DecodeDds has checked that the header fits, and offset advances
    // only past bytes that passed this test.
    if (file.size() - offset < bytes) return D3DXERR_INVALIDDATA;
    const BYTE* texels = file.data() + offset;
    // Native levels are copied as they are. The others are encoded to out->format, which the
    // caller must therefore set beforehand.
    out->levels.push_back(native ? LevelBytes(texels, texels + bytes)
                                 : EncodeLevel(out->format, UnpackMaskedLevel(header, texels, width, height)));
    offset += bytes;
  }
  return S_OK;
}

}  // namespace

HRESULT DecodeDds(FileBytes file, SurfaceImage* out) {
  if (file.size() < HeaderBytes || Read32(file, 0) != FourCc('D', 'D', 'S', ' ')) return D3DXERR_INVALIDDATA;
  if (Read32(file, 4) != 124 || Read32(file, 76) != 32) return D3DXERR_INVALIDDATA;
  const DdsHeader header = ReadHeader(file);
  // Bounding the sides first keeps the later size arithmetic small: 16384 * 16384 texels of 4
  // bytes come to 2^30 bytes.
  if (header.width == 0 || header.height == 0 || header.width > MaxImageSide || header.height > MaxImageSide ||
      (header.caps2 & CapsCubeOrVolume)) {
    return D3DXERR_INVALIDDATA;
  }
  const std::optional<D3DFORMAT> native = NativeFormat(header);
  if (!native && !IsUnpackableMasked(header)) return D3DXERR_INVALIDDATA;
  // Levels are gathered in a local image, so a file that fails halfway leaves *out untouched.
  SurfaceImage image;
  image.width = header.width;
  image.height = header.height;
  image.format = native ? *native : (header.masks[0] != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8);
  const HRESULT result = ReadLevels(file, header, native, &image);
  if (FAILED(result)) return result;
  *out = std::move(image);
  return S_OK;
}

}  // namespace d3dx
