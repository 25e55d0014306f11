// The glyphs of the printable characters 32 to 126, drawn white on black with
// GDI into a square bitmap row after row with a blank margin on each side,
// and the rules that lay them out and turn them into alpha texels.
#pragma once

#include <windows.h>
#include <wingdi.h>

// Texture coordinates of one character's cell: left u, top v, right u, bottom v.
struct GlyphCoords {
  float left;
  float top;
  float right;
  float bottom;
};

// The texture side a font of `points` needs before any device limit.
UINT FontTextureSize(UINT points);
// The blank margin either side of a glyph: three tenths of the cell height, rounded up.
UINT GlyphMargin(LONG cellHeight);
// The A4R4G4B4 texel for a bitmap pixel: white, with the blue channel's top
// four bits as alpha; transparent black where that is 0.
WORD CoverageTexel(DWORD pixel);

// Where the next glyph goes; Place also advances it past the glyph just placed.
class GlyphPen {
 public:
  GlyphPen(UINT sheetSize, UINT margin);
  // Moves to a new row when a cx-wide glyph would pass the right edge and
  // returns the glyph's cell; the pen's position is where to draw it.
  GlyphCoords Place(LONG cx, LONG cy);
  void Advance(LONG cx);
  UINT X() const { return x; }
  UINT Y() const { return y; }

 private:
  UINT size;
  UINT margin;
  UINT x;
  UINT y;
};

class GlyphSheet {
 public:
  GlyphSheet() = default;
  ~GlyphSheet();
  GlyphSheet(const GlyphSheet&) = delete;
  GlyphSheet& operator=(const GlyphSheet&) = delete;

  // Makes a memory context compatible with the screen and a top-down 32-bit
  // bitmap of size by size; E_FAIL when either cannot be made.
  HRESULT Open(UINT sheetSize);
  // The context's LOGPIXELSY.
  int DotsPerInch() const;
  // Makes the font (a negative height is the character height in pixels) and
  // readies the context to draw with it white on black; E_FAIL without a font.
  HRESULT UseFont(int height, int weight, bool italic, const char* face);
  // Draws characters 32 to 126 and fills their cells, indexed from 32; returns the margin used.
  UINT DrawCharacters(GlyphCoords* cells);
  // Pixel (x, y) of the bitmap, blue in the lowest byte.
  DWORD Pixel(UINT x, UINT y) const { return bits[y * size + x]; }
  UINT Size() const { return size; }

 private:
  UINT size = 0;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  HGDIOBJ previousFont = nullptr;
  const DWORD* bits = nullptr;
};
