// Putting characters on a canvas: each glyph's coverage blends the text
// colour over what is there, so white on black leaves the coverage itself.
#include <algorithm>

#include "gdi_local.h"

namespace gdi {

namespace {

// Rectangles without overlap come out with right below left or bottom below top, which
// BlendGlyph's loops treat as nothing to draw.
RECT Intersect(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

RECT Bounds(const Canvas& canvas) { return {0, 0, canvas.width, canvas.height}; }

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int low = static_cast<int>((under >> shift) & 0xFF);
    const int high = static_cast<int>((over >> shift) & 0xFF);
    // The 127 carries the sign of the difference because integer division truncates toward zero,
    // so fades up and down both round to nearest. Coverage 128 turns 0 under 255 into 32767 / 255
    // = 128, and 255 under 0 into 255 - 128 = 127.
    const int mixed = low + ((high - low) * static_cast<int>(coverage) + (high >= low ? 127 : -127)) / 255;
    result |= static_cast<std::uint32_t>(mixed) << shift;
  }
  return result;
}

void BlendGlyph(const Canvas& canvas, const GlyphImage& glyph, int left, int top, std::uint32_t pixel,
                const RECT& clip) {
  const RECT area = Intersect(clip, {left, top, left + glyph.width, top + glyph.rows});
  for (LONG y = area.top; y < area.bottom; ++y) {
    // Subtracting left lets the canvas column x index the coverage directly. With left 10, width 8
    // and the third row, the offset is 16 - 10 = 6, and x = 10 reads byte 16, that row's first.
    const std::uint8_t* coverage = glyph.coverage.data() + (y - top) * glyph.width - left;
    std::uint32_t* row = canvas.Row(y);
    for (LONG x = area.left; x < area.right; ++x) {
      if (coverage[x] == 255) {
        row[x] = pixel;
      } else if (coverage[x] != 0) {
        row[x] = Blend(row[x], pixel, coverage[x]);
      }
    }
  }
}

}  // namespace

void FillRect(const Canvas& canvas, const RECT& area, std::uint32_t pixel) {
  const RECT inside = Intersect(area, Bounds(canvas));
  for (LONG y = inside.top; y < inside.bottom; ++y) std::fill(canvas.Row(y) + inside.left, canvas.Row(y) + inside.right, pixel);
}

int TextRunWidth(HFONT font, const char* text, int count) {
  int width = 0;
  for (int i = 0; i < count; ++i) width += Glyph(font, static_cast<unsigned char>(text[i])).advance;
  return width;
}

int DrawTextRun(HDC dc, const Canvas& canvas, int x, int y, const char* text, int count, const INT* dx,
                const RECT& clip) {
  HFONT font = dc->font;
  const std::uint32_t pixel = PixelFromColor(dc->textColor);
  // BlendGlyph checks no bounds itself and relies on this to stay inside the canvas; the pen still
  // advances over characters that are clipped away.
  const RECT visible = Intersect(clip, Bounds(canvas));
  const int baseline = y + font->ascent;
  int pen = x;
  for (int i = 0; i < count; ++i) {
    const GlyphImage& glyph = Glyph(font, static_cast<unsigned char>(text[i]));
    BlendGlyph(canvas, glyph, pen + glyph.left, baseline - glyph.top, pixel, visible);
    pen += dx != nullptr ? dx[i] : glyph.advance;
  }
  const int thickness = font->lineThickness;
  if (font->underline) {
    const int top = baseline + font->underlineOffset;
    FillRect(canvas, Intersect(visible, {x, top, pen, top + thickness}), pixel);
  }
  if (font->strikeOut) {
    // The offset counts up to the bar's bottom edge, which is exclusive: baseline 32, offset 4 and
    // thickness 2 fill rows 26 and 27.
    const int bottom = baseline - font->strikeOutOffset;
    FillRect(canvas, Intersect(visible, {x, bottom - thickness, pen, bottom}), pixel);
  }
  return pen - x;
}

}  // namespace gdi
