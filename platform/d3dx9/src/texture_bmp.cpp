// BMP files: uncompressed 1-, 4- and 8-bit palettised, 16-, 24- and 32-bit
// (plain or with bit-field masks), bottom-up or top-down. An alpha mask makes
// A8R8G8B8; everything else becomes X8R8G8B8. RLE files are refused.
#include <cstdlib>

#include "texture_formats.h"
#include "texture_image.h"

namespace d3dx {
namespace {

constexpr size_t FileHeaderBytes = 14;
constexpr DWORD PlainRgb = 0;
constexpr DWORD BitFields = 3;

// A negative height marks a top-down file. paletteCount is 0 above 8 bits per pixel, and the
// palette starts infoBytes after the file header.
struct BmpHeader {
  LONG width, height;
  WORD bitCount;
  DWORD compression;
  DWORD infoBytes, pixelOffset, paletteCount;
  ChannelMasks masks;  // alpha, red, green, blue
};

// Does no bounds check; callers must have compared the file's size first.
DWORD Read(FileBytes file, size_t offset, UINT bytes) { return ReadLittleEndian(file.data() + offset, bytes); }

// Plain 16-bit pixels hold five bits per channel. The alpha mask of 0 is what later selects
// X8R8G8B8.
ChannelMasks DefaultMasks(WORD bitCount) {
  if (bitCount == 16) return {{0, 0x7C00, 0x3E0, 0x1F}};
  return {{0, 0xFF0000, 0xFF00, 0xFF}};
}

// Masks follow a 40-byte header; later headers hold them, with alpha, inside.
bool ReadMasks(FileBytes file, BmpHeader* header) {
  header->masks = DefaultMasks(header->bitCount);
  if (header->compression != BitFields) return true;
  if (header->bitCount != 16 && header->bitCount != 32) return false;
  // Red, green and blue sit at 54, 58 and 62, alpha at 66. Alpha is read only if infoBytes is at
  // least 56; ReadHeader has checked that such a header lies within the file, which then reaches
  // byte 70.
  const size_t at = FileHeaderBytes + 40;
  if (file.size() < at + 12) return false;
  header->masks = {{header->infoBytes >= 56 ? Read(file, at + 12, 4) : 0, Read(file, at, 4), Read(file, at + 4, 4),
                    Read(file, at + 8, 4)}};
  return true;
}

bool ReadHeader(FileBytes file, BmpHeader* header) {
  // The 54 bytes required here cover each fixed field read below and keep the later size
  // subtraction from wrapping.
  if (file.size() < FileHeaderBytes + 40 || file[0] != 'B' || file[1] != 'M') return false;
  header->pixelOffset = Read(file, 10, 4);
  header->infoBytes = Read(file, 14, 4);
  header->width = static_cast<LONG>(Read(file, 18, 4));
  header->height = static_cast<LONG>(Read(file, 22, 4));
  header->bitCount = static_cast<WORD>(Read(file, 28, 2));
  header->compression = Read(file, 30, 4);
  const DWORD used = Read(file, 46, 4);
  // A stored count of 0 stands for the full palette, 16 colours at 4 bits.
  header->paletteCount = header->bitCount <= 8 ? (used != 0 ? used : 1u << header->bitCount) : 0;
  if (header->infoBytes < 40 || header->infoBytes > file.size() - FileHeaderBytes || header->paletteCount > 256) {
    return false;
  }
  if (header->compression != PlainRgb && header->compression != BitFields) return false;
  const WORD bits = header->bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  return ReadMasks(file, header);
}

struct PixelRows {
  const BYTE* first;  // the top row
  std::ptrdiff_t step;  // bytes from one row to the one below it
};

DWORD PaletteColour(FileBytes file, const BmpHeader& header, DWORD index) {
  // A pixel may name a colour past a short palette, such as index 12 of 10; it becomes opaque
  // black.
  if (index >= header.paletteCount) return 0xFF000000u;
  return Read(file, FileHeaderBytes + header.infoBytes + 4 * size_t{index}, 3) | 0xFF000000u;
}

DWORD ReadPixel(FileBytes file, const BmpHeader& header, const BYTE* row, UINT x) {
  const WORD bits = header.bitCount;
  if (bits <= 8) {
    const size_t bit = size_t{x} * bits;
    // The leftmost pixel is in the highest bits. At 4 bits, x = 2 starts at bit 8 and takes the
    // upper half of byte 1; x = 3 takes the lower half.
    const DWORD index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    return PaletteColour(file, header, index);
  }
  return UnpackMasked(ReadLittleEndian(row + size_t{x} * (bits / 8), bits / 8), header.masks);
}

}  // namespace

// All sizes are checked before the pixel loop, since ReadPixel and PaletteColour read without
// comparing against the file's end.
HRESULT DecodeBmp(FileBytes file, SurfaceImage* out) {
  BmpHeader header;
  if (!ReadHeader(file, &header)) return D3DXERR_INVALIDDATA;
  const UINT width = static_cast<UINT>(header.width);
  // Widened first because the most negative LONG has no positive counterpart.
  const UINT height = static_cast<UINT>(std::abs(static_cast<long long>(header.height)));
  if (header.width <= 0 || height == 0 || width > MaxImageSide || height > MaxImageSide) return D3DXERR_INVALIDDATA;
  if (FileHeaderBytes + header.infoBytes + 4 * size_t{header.paletteCount} > file.size()) return D3DXERR_INVALIDDATA;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, giving 16 bytes.
  const size_t stride = (size_t{width} * header.bitCount + 31) / 32 * 4;
  // Testing the offset first keeps the subtraction from wrapping.
  if (header.pixelOffset > file.size() || file.size() - header.pixelOffset < stride * height) {
    return D3DXERR_INVALIDDATA;
  }
  const BYTE* pixels = file.data() + header.pixelOffset;
  const bool bottomUp = header.height > 0;
  // A bottom-up file stores its top row last, so reading starts there and steps backwards.
  const PixelRows rows{bottomUp ? pixels + stride * (height - 1) : pixels,
                       bottomUp ? -static_cast<std::ptrdiff_t>(stride) : static_cast<std::ptrdiff_t>(stride)};
  ArgbImage image{width, height, std::vector<DWORD>(size_t{width} * height)};
  for (UINT y = 0; y < height; ++y) {
    const BYTE* row = rows.first + rows.step * static_cast<std::ptrdiff_t>(y);
    for (UINT x = 0; x < width; ++x) image.pixels[size_t{y} * width + x] = ReadPixel(file, header, row, x);
  }
  *out = SurfaceFromArgb(header.masks[0] != 0 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, std::move(image));
  return S_OK;
}

}  // namespace d3dx
