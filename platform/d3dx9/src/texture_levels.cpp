// Shapes a decoded file into the texture the caller asked for.
#include <algorithm>

#include "texture_formats.h"
#include "texture_levels.h"

namespace d3dx {
namespace {

// Settles the size, format and level count of a texture, then fills its mip chain from a decoded
// file. Level 0 either keeps the file's encoded bytes or is decoded, keyed, resized and encoded
// again. Each missing level is filtered from the decoded level above it. The work happens in a
// local surface, so a refused request leaves out untouched.
bool LeftToFile(UINT value) { return value == D3DX_DEFAULT || value == 0; }

bool IsValidFilter(DWORD filter) {
  const DWORD kind = filter & 0xFF;
  return filter == D3DX_DEFAULT || (kind >= D3DX_FILTER_NONE && kind <= D3DX_FILTER_BOX);
}

void ApplyColorKey(ArgbImage* image, D3DCOLOR key) {
  if (key == 0) return;
  // The match covers all 32 bits, alpha included: key 0xFF00FF00 clears opaque green but leaves
  // 0x8000FF00 alone.
  std::replace(image->pixels.begin(), image->pixels.end(), DWORD{key}, DWORD{0});
}

D3DFORMAT ChooseFormat(const SurfaceImage& file, const TextureRequest& request) {
  if (request.format != D3DFMT_UNKNOWN) return request.format;
  return request.colorKey != 0 ? WithAlpha(file.format) : file.format;
}

// The file's level 0, keyed and resized, as the first level of out.
ArgbImage ConvertTopLevel(const SurfaceImage& file, const TextureRequest& request, SurfaceImage* out) {
  ArgbImage top = DecodeLevel(file.format, file.width, file.height, file.levels[0]);
  ApplyColorKey(&top, request.colorKey);
  if (top.width != out->width || top.height != out->height) top = Resample(top, out->width, out->height, request.filter);
  out->levels.push_back(EncodeLevel(out->format, top));
  return top;
}

}  // namespace

HRESULT BuildTextureLevels(SurfaceImage file, const TextureRequest& request, SurfaceImage* out) {
  if (!IsValidFilter(request.filter) || !IsValidFilter(request.mipFilter)) return D3DERR_INVALIDCALL;
  SurfaceImage texture;
  texture.width = LeftToFile(request.width) ? file.width : request.width;
  texture.height = LeftToFile(request.height) ? file.height : request.height;
  texture.format = ChooseFormat(file, request);
  if (texture.width > MaxImageSide || texture.height > MaxImageSide || !IsLoadableFormat(texture.format)) {
    return D3DERR_INVALIDCALL;
  }
  const UINT fullChain = FullChainLength(texture.width, texture.height);
  // Asking for more levels than the size allows is capped: 10 levels of a 64x16 texture become 7.
  const size_t levels = LeftToFile(request.mipLevels) ? fullChain : std::min(request.mipLevels, fullChain);
  const bool keepFileLevels = texture.width == file.width && texture.height == file.height &&
                              texture.format == file.format && request.colorKey == 0;
  ArgbImage last;
  if (keepFileLevels) {
    file.levels.resize(std::min(levels, file.levels.size()));
    texture.levels = std::move(file.levels);
    const auto bottom = static_cast<UINT>(texture.levels.size() - 1);
    // Decoding is needed only to carry the chain on. A 256x256 file with 3 of 9 levels decodes
    // level 2 at 64x64, and the loop below makes levels 3 to 8.
    if (texture.levels.size() < levels) {
      last = DecodeLevel(texture.format, LevelSide(texture.width, bottom), LevelSide(texture.height, bottom),
                         texture.levels.back());
    }
  } else {
    last = ConvertTopLevel(file, request, &texture);
  }
  for (auto i = static_cast<UINT>(texture.levels.size()); i < levels; ++i) {
    // Filters from the unencoded texels of the previous level, so encoding loss does not build up
    // down the chain.
    last = Resample(last, LevelSide(texture.width, i), LevelSide(texture.height, i), request.mipFilter);
    texture.levels.push_back(EncodeLevel(texture.format, last));
  }
  *out = std::move(texture);
  return S_OK;
}

}  // namespace d3dx
