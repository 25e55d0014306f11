// PNG files through libpng's memory reader: any PNG becomes A8R8G8B8 when it
// carries alpha (a channel or transparency chunk), X8R8G8B8 otherwise.
#include <png.h>

#include <cstring>

#include "texture_image.h"

namespace d3dx {
namespace {

constexpr size_t SignatureBytes = 8;

// libpng stops reading once it has the image, so a file cut inside its last
// chunk would pass; walking the chunks first refuses every short file.
bool EndsWithWholeEndChunk(FileBytes file) {
  size_t at = SignatureBytes;
  while (file.size() - at >= 12) {
    const size_t length = size_t{file[at]} << 24 | size_t{file[at + 1]} << 16 | size_t{file[at + 2]} << 8 | file[at + 3];
    if (length > file.size() - at - 12) return false;
    const bool end = std::memcmp(&file[at + 4], "IEND", 4) == 0;
    at += 12 + length;
    if (end) return true;
  }
  return false;
}

}  // namespace

HRESULT DecodePng(FileBytes file, SurfaceImage* out) {
  if (file.size() < SignatureBytes || !EndsWithWholeEndChunk(file)) return D3DXERR_INVALIDDATA;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return D3DXERR_INVALIDDATA;
  const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
  if (png.width == 0 || png.height == 0 || png.width > MaxImageSide || png.height > MaxImageSide) {
    png_image_free(&png);
    return D3DXERR_INVALIDDATA;
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
  png.format = PNG_FORMAT_BGRA;
  ArgbImage image{png.width, png.height, std::vector<DWORD>(size_t{png.width} * png.height)};
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return D3DXERR_INVALIDDATA;
  }
  *out = SurfaceFromArgb(alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, std::move(image));
  return S_OK;
}

}  // namespace d3dx
