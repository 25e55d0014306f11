// DIB sections: 32-bit bitmaps whose memory the caller reads directly.
#include <cstdlib>

#include "gdi_local.h"

namespace {

// Larger bitmaps than this are refused rather than attempted.
constexpr long long kMaxPixels = 1LL << 28;

// The product is taken in 64 bits, so huge sides cannot wrap round to a small count; 16384 by
// 16384 is exactly 1 << 28 and still passes. A negative width would slip under the limit and is
// caught by its own test.
bool IsSupported(const BITMAPINFOHEADER& header) {
  const long long pixels = static_cast<long long>(header.biWidth) * std::llabs(header.biHeight);
  return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biBitCount == 32 && header.biCompression == BI_RGB &&
         header.biWidth > 0 && header.biHeight != 0 && pixels <= kMaxPixels;
}

}  // namespace

namespace gdi {

HBITMAP StockBitmap() {
  static HBITMAP stock = [] {
    auto* bitmap = new HBITMAP__;
    bitmap->width = bitmap->height = 1;
    bitmap->bits.assign(1, 0);
    bitmap->stock = true;
    AddObject(bitmap);
    return bitmap;
  }();
  return stock;
}

// Row 0 of a canvas is the top row whichever way the memory runs. A bottom-up bitmap 4 wide and 3
// high starts at pixel 8 and steps by -4, so its bottom row lies at pixel 0.
Canvas CanvasOf(HBITMAP bitmap) {
  Canvas canvas;
  canvas.width = bitmap->width;
  canvas.height = bitmap->height;
  if (bitmap->topDown) {
    canvas.topRow = bitmap->bits.data();
    canvas.stride = bitmap->width;
  } else {
    canvas.topRow = bitmap->bits.data() + static_cast<std::ptrdiff_t>(bitmap->height - 1) * bitmap->width;
    canvas.stride = -bitmap->width;
  }
  return canvas;
}

}  // namespace gdi

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before the checks, so a refused call leaves no stale pointer with the caller.
  if (bits != nullptr) *bits = nullptr;
  // Memory of our own only: no file mappings, no palettes.
  if ((dc != nullptr && !gdi::IsLiveContext(dc)) || info == nullptr || usage != DIB_RGB_COLORS || section != nullptr ||
      !IsSupported(info->bmiHeader)) {
    return nullptr;
  }
  auto* bitmap = new HBITMAP__;
  bitmap->width = info->bmiHeader.biWidth;
  bitmap->topDown = info->bmiHeader.biHeight < 0;
  bitmap->height = bitmap->topDown ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  bitmap->bits.assign(static_cast<std::size_t>(bitmap->width) * bitmap->height, 0);
  gdi::AddObject(bitmap);
  // The caller gets the vector's own storage, so bits must not be resized while the bitmap lives.
  if (bits != nullptr) *bits = bitmap->bits.data();
  return bitmap;
}
