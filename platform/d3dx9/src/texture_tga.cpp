// TGA files: true-colour (16, 24, 32 bits) and grey (8 bits), plain or
// run-length encoded, in either vertical order. Alpha bits in the descriptor
// make A8R8G8B8; everything else becomes X8R8G8B8.
#include <algorithm>

#include "texture_formats.h"
#include "texture_image.h"

namespace d3dx {
namespace {

// Checks the header and reduces it to a TgaHeader, then unpacks the pixels into a buffer of
// 0xAARRGGBB words. The plain and run-length readers share UnpackPixel and both fill the buffer in
// file order. Bottom-up images are flipped afterwards, so neither reader has to know about row
// order.
constexpr size_t HeaderBytes = 18;
constexpr BYTE TrueColour = 2, Grey = 3, RunLength = 8;
constexpr BYTE TopToBottom = 0x20, AlphaBits = 0x0F;

struct TgaHeader {
  BYTE imageType;  // without the run-length bit
  bool runLength;
  UINT width, height;
  UINT bytesPerPixel;
  bool alpha, topDown;
  size_t pixelOffset;
};

bool ReadHeader(FileBytes file, TgaHeader* header) {
  if (file.size() < HeaderBytes || file[1] > 1) return false;
  // Splits the run-length bit from the type: 10 becomes 2 with runLength set, 11 becomes 3.
  header->imageType = file[2] & ~RunLength;
  header->runLength = file[2] & RunLength;
  header->width = ReadLittleEndian(&file[12], 2);
  header->height = ReadLittleEndian(&file[14], 2);
  header->bytesPerPixel = file[16] / 8u;
  // Three-byte pixels have no room for alpha, so descriptor bits that claim it are ignored.
  header->alpha = (file[17] & AlphaBits) != 0 && header->bytesPerPixel != 3;
  header->topDown = file[17] & TopToBottom;
  // A colour map in a true-colour file is only skipped.
  const size_t mapBytes = file[1] ? ReadLittleEndian(&file[5], 2) * ((file[7] + 7u) / 8u) : 0;
  // Not yet checked against the file size; both readers do that before they touch a pixel. With a
  // 10-byte id and a 256-entry, 24-bit map it is 18 + 10 + 768 = 796.
  header->pixelOffset = HeaderBytes + file[0] + mapBytes;
  if (header->width == 0 || header->height == 0 || file[16] % 8 != 0) return false;
  if (header->imageType == Grey) return header->bytesPerPixel == 1;
  return header->imageType == TrueColour && header->bytesPerPixel >= 2 && header->bytesPerPixel <= 4;
}

DWORD UnpackPixel(const TgaHeader& header, const BYTE* at) {
  const DWORD texel = ReadLittleEndian(at, header.bytesPerPixel);
  switch (header.bytesPerPixel) {
    // The multiplication copies the grey byte into red, green and blue: 0x80 gives 0xFF808080.
    case 1: return 0xFF000000u | texel * 0x010101u;
    case 2: return UnpackMasked(texel, {{header.alpha ? 0x8000u : 0, 0x7C00, 0x3E0, 0x1F}});
    default: return header.alpha ? texel : texel | 0xFF000000u;
  }
}

// Pixels in file order; false when the data ends before the image does.
bool ReadPlain(FileBytes file, const TgaHeader& header, std::vector<DWORD>* pixels) {
  const size_t bytes = pixels->size() * header.bytesPerPixel;
  // The offset is compared first because the unsigned subtraction would wrap if it lay past the
  // end.
  if (header.pixelOffset > file.size() || file.size() - header.pixelOffset < bytes) return false;
  for (size_t i = 0; i < pixels->size(); ++i) {
    (*pixels)[i] = UnpackPixel(header, &file[header.pixelOffset + i * header.bytesPerPixel]);
  }
  return true;
}

bool ReadRunLength(FileBytes file, const TgaHeader& header, std::vector<DWORD>* pixels) {
  size_t at = header.pixelOffset, filled = 0;
  while (filled < pixels->size()) {
    if (at >= file.size()) return false;
    const BYTE packet = file[at++];
    // The low seven bits hold the count less one. Packet 0x83 repeats one pixel 4 times, while
    // 0x03 is followed by 4 separate pixels.
    const size_t count = (packet & 0x7F) + 1u;
    const bool repeated = packet & 0x80;
    const size_t bytes = (repeated ? 1 : count) * header.bytesPerPixel;
    // A packet may run over the end of a row but not over the end of the image.
    if (count > pixels->size() - filled || file.size() - at < bytes) return false;
    for (size_t i = 0; i < count; ++i) {
      (*pixels)[filled++] = UnpackPixel(header, &file[at + (repeated ? 0 : i * header.bytesPerPixel)]);
    }
    at += bytes;
  }
  return true;
}

}  // namespace

HRESULT DecodeTga(FileBytes file, SurfaceImage* out) {
  TgaHeader header;
  // The side limit is applied before the pixel buffer is sized from these values.
  if (!ReadHeader(file, &header) || header.width > MaxImageSide || header.height > MaxImageSide) {
    return D3DXERR_INVALIDDATA;
  }
  std::vector<DWORD> inFileOrder(size_t{header.width} * header.height);
  if (!(header.runLength ? ReadRunLength : ReadPlain)(file, header, &inFileOrder)) return D3DXERR_INVALIDDATA;
  ArgbImage image{header.width, header.height, std::move(inFileOrder)};
  if (!header.topDown) {
    // Swapping half the rows is enough: with 5 rows, 0 trades with 4, 1 with 3, and row 2 stays.
    for (UINT y = 0; y < image.height / 2; ++y) {
      DWORD* top = image.pixels.data() + size_t{y} * image.width;
      std::swap_ranges(top, top + image.width, image.pixels.data() + size_t{image.height - 1 - y} * image.width);
    }
  }
  *out = SurfaceFromArgb(header.alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, std::move(image));
  return S_OK;
}

}  // namespace d3dx
