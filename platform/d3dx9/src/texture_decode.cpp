// Finds an image file's type from its first bytes and hands it to its decoder.
#include <array>
#include <cstring>

#include "texture_formats.h"
#include "texture_image.h"

namespace d3dx {
namespace {

using Decoder = HRESULT (*)(FileBytes, SurfaceImage*);

struct Signature {
  const char* bytes;
  size_t length;
  D3DXIMAGE_FILEFORMAT fileFormat;
  Decoder decode;
};

// Each entry starts with a different byte, so at most one can match and their order does not
// matter.
constexpr std::array<Signature, 4> Signatures = {{
    {"DDS ", 4, D3DXIFF_DDS, DecodeDds},
    {"\x89PNG\r\n\x1A\n", 8, D3DXIFF_PNG, DecodePng},
    {"\xFF\xD8\xFF", 3, D3DXIFF_JPG, DecodeJpeg},
    {"BM", 2, D3DXIFF_BMP, DecodeBmp},
}};

}  // namespace

SurfaceImage SurfaceFromArgb(D3DFORMAT format, ArgbImage image) {
  SurfaceImage surface;
  surface.format = format;
  surface.width = image.width;
  surface.height = image.height;
  surface.levels.push_back(EncodeLevel(format, image));
  return surface;
}

HRESULT DecodeImageFile(FileBytes file, SurfaceImage* out, D3DXIMAGE_FILEFORMAT* outFileFormat) {
  for (const Signature& signature : Signatures) {
    // The length test comes first so that memcmp stays inside a short file; an empty file matches
    // nothing and goes to DecodeTga.
    if (file.size() >= signature.length && std::memcmp(file.data(), signature.bytes, signature.length) == 0) {
      *outFileFormat = signature.fileFormat;
      // The matched decoder has the last word: a damaged PNG is not tried again as TGA.
      return signature.decode(file, out);
    }
  }
  *outFileFormat = D3DXIFF_TGA;
  return DecodeTga(file, out);
}

}  // namespace d3dx
