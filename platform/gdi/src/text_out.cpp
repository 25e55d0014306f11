// Measuring and drawing a run of text on any context.
#include <algorithm>

#include "gdi_local.h"

namespace {

// Adds up the same steps DrawTextRun moves its pen by, so alignment and the background cell fit
// the drawn text whether or not dx is given.
int RunWidth(HDC dc, LPCSTR text, UINT count, const INT* dx) {
  if (dx == nullptr) return gdi::TextRunWidth(dc->font, text, static_cast<int>(count));
  int width = 0;
  for (UINT i = 0; i < count; ++i) width += dx[i];
  return width;
}

// The cell's top-left corner for the reference point (x, y) and the context's alignment.
POINT CellOrigin(HDC dc, int x, int y, int width) {
  // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so each serves as
  // the mask of its field and the values are compared whole.
  const UINT horizontal = dc->textAlign & TA_CENTER;
  const UINT vertical = dc->textAlign & TA_BASELINE;
  POINT origin{x, y};
  if (horizontal == TA_CENTER) {
    origin.x -= width / 2;
  } else if (horizontal == TA_RIGHT) {
    origin.x -= width;
  }
  if (vertical == TA_BASELINE) {
    origin.y -= dc->font->ascent;
  } else if (vertical == TA_BOTTOM) {
    origin.y -= gdi::CellHeight(dc->font);
  }
  return origin;
}

RECT Union(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  // Null text passes only with count 0, which yields width 0 and the full cell height.
  if (!gdi::IsLiveContext(dc) || size == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  size->cx = gdi::TextRunWidth(dc->font, text, count);
  size->cy = gdi::CellHeight(dc->font);
  return TRUE;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
  if (!gdi::IsLiveContext(dc) || (text == nullptr && count > 0)) return FALSE;
  const gdi::Canvas canvas = gdi::TargetCanvas(dc);
  const int width = RunWidth(dc, text, count, dx);
  const POINT origin = CellOrigin(dc, x, y, width);
  const RECT cell{origin.x, origin.y, origin.x + width, origin.y + gdi::CellHeight(dc->font)};
  const std::uint32_t background = gdi::PixelFromColor(dc->backgroundColor);
  const bool clipped = rect != nullptr && (options & ETO_CLIPPED) != 0;
  const RECT clip = clipped ? *rect : gdi::kUnclipped;
  // Rectangle, cell and glyphs are painted in this order, each over the last, so the text ends up
  // on top.
  if (rect != nullptr && (options & ETO_OPAQUE) != 0) gdi::FillRect(canvas, *rect, background);
  if (dc->backgroundMode == OPAQUE) gdi::FillRect(canvas, cell, background);
  gdi::DrawTextRun(dc, canvas, origin.x, origin.y, text, static_cast<int>(count), dx, clip);
  // Comes after the drawing because it copies finished pixels from the page to the window. The
  // union takes in a rectangle that reaches beyond the text cell.
  gdi::ShowOnWindow(dc, rect != nullptr ? Union(cell, *rect) : cell);
  return TRUE;
}
