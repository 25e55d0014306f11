// Memory device contexts and the drawing attributes every context keeps.
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "gdi_local.h"

namespace {

// Every attribute call answers the old value, or `failure` for a bad context.
template <class Value>
Value Replace(HDC dc, Value HDC__::*attribute, Value value, Value failure) {
  if (!gdi::IsLiveContext(dc)) return failure;
  const Value previous = dc->*attribute;
  dc->*attribute = value;
  return previous;
}

}  // namespace

namespace gdi {

// Shared by memory and window contexts: the stock font, and a bitmap for memory ones.
HDC NewContext(HWND window) {
  auto* dc = new HDC__;
  dc->window = window;
  dc->font = SystemFont();
  ++dc->font->selections;
  if (window == nullptr) {
    dc->bitmap = StockBitmap();
    ++dc->bitmap->selections;
  }
  AddContext(dc);
  return dc;
}

void FreeContext(HDC dc) {
  RemoveContext(dc);
  --dc->font->selections;
  if (dc->bitmap != nullptr) --dc->bitmap->selections;
  delete dc;
}

}  // namespace gdi

HDC CreateCompatibleDC(HDC dc) {
  // Every context here is 32 bits per pixel, so any live one (or the screen, null) will do.
  if (dc != nullptr && !gdi::IsLiveContext(dc)) return nullptr;
  return gdi::NewContext(nullptr);
}

BOOL DeleteDC(HDC dc) {
  // Window contexts go back with ReleaseDC.
  if (!gdi::IsLiveContext(dc) || dc->window != nullptr) return FALSE;
  gdi::FreeContext(dc);
  return TRUE;
}

int SetMapMode(HDC dc, int mode) {
  if (mode != MM_TEXT) return 0;
  return Replace(dc, &HDC__::mapMode, mode, 0);
}

int GetDeviceCaps(HDC dc, int index) {
  if (!gdi::IsLiveContext(dc)) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return gdi::kDotsPerInch;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF color) { return Replace(dc, &HDC__::textColor, color, CLR_INVALID); }

COLORREF SetBkColor(HDC dc, COLORREF color) { return Replace(dc, &HDC__::backgroundColor, color, CLR_INVALID); }

int SetBkMode(HDC dc, int mode) {
  if (mode != OPAQUE && mode != TRANSPARENT) return 0;
  return Replace(dc, &HDC__::backgroundMode, mode, 0);
}

UINT SetTextAlign(HDC dc, UINT align) { return Replace(dc, &HDC__::textAlign, align, static_cast<UINT>(GDI_ERROR)); }

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const std::int64_t divisor = denominator;
  // Halves round away from zero, as the platform does.
  const std::int64_t magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
  const std::int64_t result = (product < 0) != (divisor < 0) ? -magnitude : magnitude;
  if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(result);
}
