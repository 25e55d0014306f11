// CPU images between the file decoders and the texture upload: every mip
// level of a surface in the byte layout of its Direct3D format.
#pragma once

#include <d3dx9_mesh.h>  // D3DXERR_INVALIDDATA, shared with the X-file loader
#include <d3dx9_tex.h>

#include <span>
#include <vector>

namespace d3dx {

using FileBytes = std::span<const BYTE>;

// One level's texels, rows packed without padding (rows of 4x4 blocks for DXT).
using LevelBytes = std::vector<BYTE>;

struct SurfaceImage {
  D3DFORMAT format = D3DFMT_UNKNOWN;
  UINT width = 0;
  UINT height = 0;
  std::vector<LevelBytes> levels;  // level 0 first; level i is max(1, size >> i)
};

// Uncompressed texels as 0xAARRGGBB, the common ground of filtering and conversion.
struct ArgbImage {
  UINT width = 0;
  UINT height = 0;
  std::vector<DWORD> pixels;  // top row first
};

// The largest side we accept; it bounds what a lying header can make us allocate.
constexpr UINT MaxImageSide = 16384;

// Decoders: each refuses (D3DXERR_INVALIDDATA) a file that is short, corrupt
// or describes an image it does not hold, and never reads past the bytes given.
HRESULT DecodeDds(FileBytes file, SurfaceImage* out);
HRESULT DecodePng(FileBytes file, SurfaceImage* out);
HRESULT DecodeJpeg(FileBytes file, SurfaceImage* out);
HRESULT DecodeBmp(FileBytes file, SurfaceImage* out);
HRESULT DecodeTga(FileBytes file, SurfaceImage* out);

// Picks the decoder from the file's signature; TGA, which has none, comes last.
HRESULT DecodeImageFile(FileBytes file, SurfaceImage* out, D3DXIMAGE_FILEFORMAT* outFileFormat);

// Wraps one decoded A8R8G8B8 or X8R8G8B8 level as a surface.
SurfaceImage SurfaceFromArgb(D3DFORMAT format, ArgbImage image);

}  // namespace d3dx
