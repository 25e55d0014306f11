// Format tables. Direct3D's packed formats name channels from the high bit
// down, which OpenGL's *_REV types with GL_BGRA describe exactly; the
// uncompressed layouts were checked texel by texel against glGetTexImage.
#include "format_info.h"

#include <algorithm>
#include <iterator>

namespace d3d9 {

namespace {

// Answers format questions from three constant tables, searched row by row for a D3DFORMAT. A
// lookup gives a pointer into its table, or null when the format has no row, which is how callers
// learn that it cannot be used. The row found for a texture then goes to the pitch and row-count
// functions, whose product is the image size. The display checks at the end use no table and name
// their formats themselves.
constexpr TextureFormatInfo kTextureFormats[] = {
    {D3DFMT_A8R8G8B8, 4, 0, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false},
    {D3DFMT_X8R8G8B8, 4, 0, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false},
    {D3DFMT_A8B8G8R8, 4, 0, GL_RGBA8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, false},
    {D3DFMT_X8B8G8R8, 4, 0, GL_RGB8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, false},
    {D3DFMT_R5G6B5, 2, 0, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false},
    {D3DFMT_X1R5G5B5, 2, 0, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false},
    {D3DFMT_A1R5G5B5, 2, 0, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false},
    {D3DFMT_A4R4G4B4, 2, 0, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false},
    {D3DFMT_X4R4G4B4, 2, 0, GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false},
    {D3DFMT_A8, 1, 0, GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, false},
    {D3DFMT_L8, 1, 0, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, false},
    {D3DFMT_A8L8, 2, 0, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, false},
    // The RGBA flavour of DXT1 keeps colour index 3 transparent, as Direct3D does.
    {D3DFMT_DXT1, 0, 8, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true},
    {D3DFMT_DXT3, 0, 16, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true},
    {D3DFMT_DXT5, 0, 16, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true},
};

// These rows repeat the OpenGL formats that kTextureFormats gives for the same D3DFORMAT; nothing
// ties the two tables together, so a change to one has to be made in the other by hand.
constexpr ColourBufferInfo kColourBuffers[] = {
    {D3DFMT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
    {D3DFMT_X8R8G8B8, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
    {D3DFMT_R5G6B5, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {D3DFMT_X1R5G5B5, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
    {D3DFMT_A1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
};

constexpr DepthBufferInfo kDepthBuffers[] = {
    {D3DFMT_D16, GL_DEPTH_COMPONENT16, 16, false},
    {D3DFMT_D24X8, GL_DEPTH_COMPONENT24, 24, false},
    {D3DFMT_D24S8, GL_DEPTH24_STENCIL8, 24, true},
};

template <class Table>
auto FindIn(const Table& table, D3DFORMAT format) -> decltype(&table[0]) {
  const auto found =
      std::find_if(std::begin(table), std::end(table), [format](const auto& entry) { return entry.format == format; });
  // The tables have static storage, so the pointer stays valid for the whole run and is never
  // freed.
  return found == std::end(table) ? nullptr : &*found;
}

}  // namespace

const TextureFormatInfo* FindTextureFormat(D3DFORMAT format) { return FindIn(kTextureFormats, format); }
const ColourBufferInfo* FindColourBufferFormat(D3DFORMAT format) { return FindIn(kColourBuffers, format); }
const DepthBufferInfo* FindDepthBufferFormat(D3DFORMAT format) { return FindIn(kDepthBuffers, format); }

bool HasUnstoredBits(const TextureFormatInfo& info) {
  switch (info.format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_X4R4G4B4: return true;
    default: return false;
  }
}

UINT RowPitch(const TextureFormatInfo& info, UINT width) {
  // A partly covered block still takes a whole one, so the width rounds up: DXT1 at width 5 gives
  // (5 + 3) / 4 = 2 blocks of 8 bytes, a pitch of 16.
  if (IsBlockCompressed(info)) return ((width + 3) / 4) * info.bytesPerBlock;
  // Rows are packed without padding: 3 texels of R5G6B5 take 6 bytes.
  return width * info.bytesPerPixel;
}

UINT RowCount(const TextureFormatInfo& info, UINT height) {
  // Rounds up as RowPitch does: a 5x5 DXT1 image has 2 block rows of 16 bytes, 32 in all.
  return IsBlockCompressed(info) ? (height + 3) / 4 : height;
}

UINT FullChainLevels(UINT width, UINT height) {
  UINT levels = 1;
  // The longer edge decides, since the shorter one stays at 1 once it gets there: 256x64 halves
  // 256 eight times, giving 9 levels.
  for (UINT size = std::max(width, height); size > 1; size >>= 1) ++levels;
  return levels;
}

bool IsDisplayFormat(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5; }

bool BackBufferFitsDisplay(D3DFORMAT display, D3DFORMAT backBuffer) {
  switch (display) {
    // The two differ only in whether the top byte holds alpha, so the colour bits match the
    // display either way.
    case D3DFMT_X8R8G8B8: return backBuffer == D3DFMT_X8R8G8B8 || backBuffer == D3DFMT_A8R8G8B8;
    case D3DFMT_R5G6B5: return backBuffer == D3DFMT_R5G6B5;
    default: return false;
  }
}

}  // namespace d3d9
