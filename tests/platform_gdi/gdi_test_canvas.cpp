// The test canvas.
#include "tests/platform_gdi/gdi_test_canvas.h"

#include "tests/support/png_file.h"

namespace gdi_test {

// The canvas pairs a memory context with a 32-bit top-down bitmap, so drawing done through the
// context can be read straight from bits_. The constructor keeps the bitmap it displaced, and
// UseFont the first font, for the destructor to put back.
TestCanvas::TestCanvas(int width, int height) : width_(width), height_(height) {
  dc_ = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<std::uint32_t*>(bits);
  previousBitmap_ = SelectObject(dc_, bitmap_);
}

TestCanvas::~TestCanvas() {
  // The old objects go back first, since a selected bitmap or font cannot be deleted.
  if (font_ != nullptr) SelectObject(dc_, previousFont_);
  SelectObject(dc_, previousBitmap_);
  DeleteObject(font_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void TestCanvas::UseFont(HFONT font) {
  HGDIOBJ previous = SelectObject(dc_, font);
  // Only the first call displaces the context's original font; later ones displace the canvas's
  // own, which is then deleted.
  if (font_ == nullptr) previousFont_ = previous;
  DeleteObject(font_);
  font_ = font;
}

bool TestCanvas::SavePng(const std::string& path) const {
  return karnoby_test::WritePng(path, width_, height_, std::vector<std::uint32_t>(bits_, bits_ + width_ * height_));
}

HFONT CreateGameFont(int height, int weight, DWORD quality) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, quality, VARIABLE_PITCH, "Arial");
}

}  // namespace gdi_test
