// What the device knows about each D3DFORMAT: texel sizes, pitches and the
// OpenGL formats that store and read it.
#pragma once

#include <d3d9types.h>

#include "gl_api.h"

namespace d3d9 {

// A format that textures (and locked surfaces) can hold.
struct TextureFormatInfo {
  D3DFORMAT format;
  UINT bytesPerPixel;  // 0 for block-compressed formats
  UINT bytesPerBlock;  // bytes of one 4x4 block; 0 for plain formats
  GLenum internalFormat;
  GLenum pixelFormat;  // upload format and type; 0 for compressed formats
  GLenum pixelType;
  bool needsS3tc;  // only where the context can decode DXT
};

// Null when textures cannot hold the format.
const TextureFormatInfo* FindTextureFormat(D3DFORMAT format);

inline bool IsBlockCompressed(const TextureFormatInfo& info) { return info.bytesPerBlock != 0; }

// Formats with unused (X) bits, which OpenGL does not store: reading such a
// texture back would not give the bytes that were written.
bool HasUnstoredBits(const TextureFormatInfo& info);

// Bytes from one row of texels (or of 4x4 blocks) to the next.
UINT RowPitch(const TextureFormatInfo& info, UINT width);
// Rows of texels (or of blocks) in an image of that height.
UINT RowCount(const TextureFormatInfo& info, UINT height);
inline UINT ImageSize(const TextureFormatInfo& info, UINT width, UINT height) {
  return RowPitch(info, width) * RowCount(info, height);
}

// Size of mip level `level` of an edge `size` long.
inline UINT LevelExtent(UINT size, UINT level) {
  const UINT extent = level < 32 ? size >> level : 0;
  return extent == 0 ? 1 : extent;
}
// Levels of a full chain down to 1x1.
UINT FullChainLevels(UINT width, UINT height);

// A format the back buffer can have.
struct ColourBufferInfo {
  D3DFORMAT format;
  GLenum internalFormat;
  GLenum pixelFormat;  // how a lock reads and writes it
  GLenum pixelType;
  UINT bytesPerPixel;
};
const ColourBufferInfo* FindColourBufferFormat(D3DFORMAT format);

// A depth/stencil format the device creates.
struct DepthBufferInfo {
  D3DFORMAT format;
  GLenum internalFormat;
  UINT depthBits;
  bool hasStencil;
};
const DepthBufferInfo* FindDepthBufferFormat(D3DFORMAT format);

// The formats displays are offered in, with their colour bits.
bool IsDisplayFormat(D3DFORMAT format);
// True when a full-screen back buffer of `backBuffer` may be shown in `display` mode.
bool BackBufferFitsDisplay(D3DFORMAT display, D3DFORMAT backBuffer);

}  // namespace d3d9
