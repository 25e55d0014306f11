// Drawing the glyph sheet with GDI.
#include "media/glyph_sheet.h"

#include <cmath>

namespace {

// Lays out and draws the printable characters into a bitmap and works out where each one sits as
// texture coordinates. GlyphSheet must be opened first, then given a font, then told to draw;
// DrawCharacters asks a GlyphPen for each cell, draws at the pen's position and advances it. The
// pixels can then be read back and turned into texels by CoverageTexel.
constexpr int kFirstCharacter = 32;
constexpr int kLastCharacter = 126;

}  // namespace

UINT FontTextureSize(UINT points) {
  // The limits belong to the smaller size: 60 points gives 1024, 61 gives 2048.
  if (points > 60) return 2048;
  if (points > 30) return 1024;
  if (points > 15) return 512;
  return 256;
}

UINT GlyphMargin(LONG cellHeight) {
  // The single-precision constant is a shade above three tenths and the
  // product keeps that shade, so a height that is a multiple of 10 gets one
  // texel more than three tenths of it.
  return static_cast<UINT>(std::ceil(static_cast<double>(cellHeight) * static_cast<double>(0.3f)));
}

WORD CoverageTexel(DWORD pixel) {
  // Blue 0x80 gives alpha 8 and the texel 0x8FFF; anything below 0x10 becomes fully transparent.
  const WORD alpha = static_cast<WORD>((pixel & 0xFF) >> 4);
  return alpha == 0 ? 0x0000 : static_cast<WORD>(alpha * 4096 + 4095);
}

GlyphPen::GlyphPen(UINT sheetSize, UINT glyphMargin) : size(sheetSize), margin(glyphMargin), x(glyphMargin), y(0) {}

GlyphCoords GlyphPen::Place(LONG cx, LONG cy) {
  // The right margin must fit too: with size 256, margin 6 and a glyph 10 wide, x may be at most
  // 240.
  if (x + cx + margin > size) {
    x = margin;
    y = y + cy + 1;
  }
  const float side = static_cast<float>(size);
  // The cell takes in both margins. As x never drops below margin, the unsigned subtraction cannot
  // wrap.
  return {static_cast<float>(x - margin) / side, static_cast<float>(y) / side, static_cast<float>(x + cx + margin) / side,
          static_cast<float>(y + cy) / side};
}

// Skips this glyph's right margin and the next one's left, so cells touch without overlapping:
// from x 6 with width 10 and margin 6, x becomes 28 and the next cell starts at 22, where this one
// ends.
void GlyphPen::Advance(LONG cx) { x = x + cx + 2 * margin; }

GlyphSheet::~GlyphSheet() {
  if (dc != nullptr) {
    // GDI objects must not be deleted while selected into a context, so the original ones go back
    // first.
    if (previousBitmap != nullptr) SelectObject(dc, previousBitmap);
    if (previousFont != nullptr) SelectObject(dc, previousFont);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (font != nullptr) DeleteObject(font);
  if (dc != nullptr) DeleteDC(dc);
}

HRESULT GlyphSheet::Open(UINT sheetSize) {
  size = sheetSize;
  dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return E_FAIL;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(size);
  // A negative height makes the rows run top-down, which Pixel relies on when it indexes y * size
  // + x.
  info.bmiHeader.biHeight = -static_cast<LONG>(size);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bitmap == nullptr) return E_FAIL;
  bits = static_cast<const DWORD*>(pixels);
  SetMapMode(dc, MM_TEXT);
  return S_OK;
}

int GlyphSheet::DotsPerInch() const { return GetDeviceCaps(dc, LOGPIXELSY); }

HRESULT GlyphSheet::UseFont(int height, int weight, bool italic, const char* face) {
  // Antialiasing yields the grey levels that CoverageTexel turns into partial alpha.
  font = CreateFontA(height, 0, 0, 0, weight, italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, face);
  if (font == nullptr) return E_FAIL;
  previousBitmap = SelectObject(dc, bitmap);
  previousFont = SelectObject(dc, font);
  SetTextColor(dc, 0x00FFFFFF);
  SetBkColor(dc, 0x00000000);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  return S_OK;
}

UINT GlyphSheet::DrawCharacters(GlyphCoords* cells) {
  SIZE extent{};
  GetTextExtentPoint32A(dc, " ", 1, &extent);
  // One margin, taken from the height of the space, serves the whole sheet.
  const UINT margin = GlyphMargin(extent.cy);
  GlyphPen pen(size, margin);
  for (int code = kFirstCharacter; code <= kLastCharacter; ++code) {
    const char character = static_cast<char>(code);
    GetTextExtentPoint32A(dc, &character, 1, &extent);
    // The caller's array needs 126 - 32 + 1 = 95 entries; 'A', code 65, goes to index 33.
    cells[code - kFirstCharacter] = pen.Place(extent.cx, extent.cy);
    ExtTextOutA(dc, static_cast<int>(pen.X()), static_cast<int>(pen.Y()), ETO_OPAQUE, nullptr, &character, 1, nullptr);
    pen.Advance(extent.cx);
  }
  return margin;
}
