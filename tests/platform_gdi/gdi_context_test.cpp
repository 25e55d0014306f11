// Memory contexts, DIB sections, object selection and the small helpers.
#include <gtest/gtest.h>
#include <windows.h>
#include <wingdi.h>

#include <climits>
#include <cstdint>

#include "tests/platform_gdi/gdi_test_canvas.h"

namespace {

// These tests pin down the results of GDI calls on memory contexts: rounding, attribute defaults,
// refused handles, DIB sections and the rules of selection. Info builds the bitmap header the DIB
// tests start from, where a negative height asks for top-down rows and a positive one for
// bottom-up rows. Contexts and bitmaps are made and deleted within each test. Order matters there:
// a bitmap has to leave its context, by selecting another or deleting the context, before it can
// be deleted.
BITMAPINFO Info(LONG width, LONG height, WORD bits = 32, DWORD compression = BI_RGB) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = compression;
  return info;
}

// Halves round away from zero whatever the signs: 5 * 3 / 2 is 7.5 and gives 8, while 7 * 1 / -2
// is -3.5 and gives -4. A result too large for an int and a zero denominator both give -1, which
// can also be a genuine result.
TEST(GdiMulDiv, RoundsToNearestWithA64BitProduct) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {12, 96, 72, 16},           // the game's 12 points at 96 dots per inch
      {61, 48, 72, 41},           // 40.67
      {5, 3, 2, 8},               // 7.5 rounds away from zero
      {-5, 3, 2, -8},             //
      {5, -3, 2, -8},             //
      {7, 1, -2, -4},             // -3.5
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
      {INT_MAX, 2, 1, -1},        // does not fit
      {7, 1, 0, -1},              // no denominator
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST(GdiContext, ReportsNinetySixDotsPerInchAndOnlyTextMapping) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  // An unsupported mode answers 0, which is no mapping mode's value, so it cannot be mistaken for
  // a previous mode.
  EXPECT_EQ(SetMapMode(dc, 2), 0);
  HDC compatible = CreateCompatibleDC(dc);
  EXPECT_NE(compatible, nullptr);
  EXPECT_TRUE(DeleteDC(compatible));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiContext, AttributeSettersAnswerThePreviousValue) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The first call of each setter reveals the default of a new context: black text, white
  // background, opaque, aligned left and top. A second call shows that the first value was stored.
  EXPECT_EQ(SetTextColor(dc, 0x00FFFFFF), 0x00000000u);
  EXPECT_EQ(SetTextColor(dc, 0x00123456), 0x00FFFFFFu);
  EXPECT_EQ(SetBkColor(dc, 0), 0x00FFFFFFu);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // An invalid mode answers 0, a value that neither background mode has.
  EXPECT_EQ(SetBkMode(dc, 99), 0);
  EXPECT_EQ(SetTextAlign(dc, TA_BASELINE), TA_LEFT | TA_TOP);
  EXPECT_EQ(SetTextAlign(dc, 0), TA_BASELINE);
  DeleteDC(dc);
}

TEST(GdiContext, StaleAndForeignHandlesAreRefused) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // Each function reports the deleted context with its own failure value: CLR_INVALID, 0 or null.
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0);
  EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
  // The address of a local variable is a non-null pointer that GDI never handed out, so a null
  // check alone would not refuse it.
  int notAnObject = 0;
  EXPECT_FALSE(DeleteObject(&notAnObject));
  EXPECT_FALSE(DeleteObject(nullptr));
  // Win32 takes a null window to mean the whole screen; here no context is given for it.
  EXPECT_EQ(GetDC(nullptr), nullptr);
}

TEST(GdiDibSection, IsZeroFilledAndTopDownWithANegativeHeight) {
  const BITMAPINFO info = Info(4, -3);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  // 4 by 3 pixels of 32 bits have no row padding, so the 12 values lie in one run.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(pixels[i], 0u);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiDibSection, DrawsTopRowFirstOrLastByTheHeightsSign) {
  for (const LONG height : {-8L, 8L}) {
    const BITMAPINFO info = Info(40, height);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // A blue cell at the top: the first memory row for top-down, the last for bottom-up.
    SetBkColor(dc, RGB(0, 0, 255));
    // A space has no ink, so the cell is pure background and its corner pixel can be compared
    // exactly.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, nullptr, " ", 1, nullptr);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    // The top-left pixel is at index 0 for height -8 and at 7 * 40 = 280 for height 8.
    const int topRow = height < 0 ? 0 : 7;
    // RGB puts blue in the high byte, 0x00FF0000, while the DIB stores blue in the low byte,
    // 0x000000FF.
    EXPECT_EQ(pixels[topRow * 40], 0x000000FFu) << "height " << height;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

TEST(GdiDibSection, RefusesWhatItCannotHold) {
  // Starts non-null so that the first refusal has to clear it.
  void* bits = reinterpret_cast<void*>(1);
  // Refused are 24 bits per pixel, a compression other than BI_RGB, a zero width or height, a
  // negative width, and a size whose pixels would take 2^42 bytes.
  const BITMAPINFO refused[] = {Info(4, 4, 24), Info(4, 4, 32, 1), Info(0, 4), Info(4, 0), Info(-4, 4),
                                Info(1 << 20, 1 << 20)};
  for (const BITMAPINFO& info : refused) {
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
  }
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiSelection, GivesBackThePreviousObjectAndKeepsSelectedOnesAlive) {
  HDC dc = CreateCompatibleDC(nullptr);
  const BITMAPINFO info = Info(8, -8);
  // The pointer to the pixels is optional; null is passed as this test never reads them.
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  HFONT font = gdi_test::CreateGameFont();
  ASSERT_NE(font, nullptr);
  HGDIOBJ stockBitmap = SelectObject(dc, bitmap);
  HGDIOBJ stockFont = SelectObject(dc, font);
  ASSERT_NE(stockBitmap, nullptr);
  ASSERT_NE(stockFont, nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(font));
  // The stock font is no longer selected in dc at this point, so it is refused for being a stock
  // object.
  EXPECT_FALSE(DeleteObject(stockFont));
  // One memory context at a time holds a bitmap.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  // Selecting the stock objects back returns the test's own handles, which shows the refused
  // deletions left them intact. From here on they can be deleted.
  EXPECT_EQ(SelectObject(dc, stockBitmap), bitmap);
  EXPECT_EQ(SelectObject(dc, stockFont), font);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiSelection, DeletingAContextReleasesWhatItHeld) {
  HDC dc = CreateCompatibleDC(nullptr);
  const BITMAPINFO info = Info(8, -8);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  SelectObject(dc, bitmap);
  // The bitmap is still selected here; deleting the context has to let go of it, or the
  // DeleteObject below would be refused.
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
