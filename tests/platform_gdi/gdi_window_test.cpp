// Text drawn on a real window before any Direct3D device exists, read back
// from the X server: what the player sees while the game loads.
#include <gtest/gtest.h>
#include <d3d9.h>
#include <windows.h>
#include <wingdi.h>

#include <cstdint>
#include <vector>

#include "tests/platform_gdi/gdi_test_canvas.h"
#include "tests/platform_gdi/window_pixels.h"
#include "tests/support/png_file.h"

namespace {

constexpr char kClassName[] = "GdiWindowTest";
constexpr DWORD kWindowedStyle = 0x10CB0000;  // the game's captioned window

// The game's main window: white background, a 640 by 480 client area.
HWND OpenGameLikeWindow() {
  // The static runs the registration once per process, since registering the same class name again
  // would fail and every test opens its own window. A failure is remembered too, and each later
  // call then returns null.
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  RECT bounds{0, 0, 640, 480};
  // The rectangle grows outwards from the client area to take in the frame, so its left and top
  // can go below zero. That is why the size passed on is a difference and not just right and
  // bottom.
  AdjustWindowRect(&bounds, kWindowedStyle, FALSE);
  return CreateWindowExA(0, kClassName, "Dravel Karnoby", kWindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, nullptr, nullptr);
}

// Looking at the lowest byte, blue, is enough to tell black ink from a white page; pure blue would
// count as light.
bool IsDark(std::uint32_t argb) { return (argb & 0xFF) < 128; }

class GdiWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenGameLikeWindow();
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOW);
  }
  void TearDown() override {
    // TearDown also runs when SetUp has failed its assertion, and the handle may be null then.
    if (window_ != nullptr) DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(GdiWindowTest, LoadingTextShowsCentredOnTheWhiteWindow) {
  HDC dc = GetDC(window_);
  ASSERT_NE(dc, nullptr);
  RECT client{};
  GetClientRect(window_, &client);
  ASSERT_EQ(client.right, 640);
  ASSERT_EQ(client.bottom, 480);
  const char text[] = "Loading... Please wait";
  // The length of -1 lets the call find the terminator itself. DT_VCENTER takes effect only
  // together with DT_SINGLELINE, and the result is the height of the text drawn.
  EXPECT_GT(DrawTextA(dc, text, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 0);
  SIZE extent{};
  // Measured before the release, while the context and its font are still valid; the size of the
  // array less 1 leaves out the terminator.
  GetTextExtentPoint32A(dc, text, static_cast<int>(sizeof text - 1), &extent);
  EXPECT_EQ(ReleaseDC(window_, dc), 1);

  const std::vector<std::uint32_t> pixels = gdi_test::ReadWindowPixels(window_, 640, 480);
  ASSERT_EQ(pixels.size(), 640u * 480u);
  karnoby_test::WritePng("gdi_loading_window.png", 640, 480, pixels);
  const RECT ink = gdi_test::InkBounds(640, 480, [&](int x, int y) { return IsDark(pixels[y * 640 + x]); });
  // Black ink in the middle, as wide as the measured text (give or take its
  // first and last bearings), and white everywhere else.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 320.0, 2.0);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 240.0, 4.0);
  EXPECT_NEAR(ink.right - ink.left, extent.cx, 4.0);
  // The cell also holds room that these letters do not fill, so its height is an upper limit and
  // not the expected value.
  EXPECT_LE(ink.bottom - ink.top, extent.cy);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  // The last pixel of the last row, index 307199; with pixel 0 it covers two opposite corners.
  EXPECT_EQ(pixels[479 * 640 + 639], 0xFFFFFFFFu);
}

TEST_F(GdiWindowTest, WindowContextsBelongToTheirWindow) {
  HDC dc = GetDC(window_);
  ASSERT_NE(dc, nullptr);
  // A window draws on its own page: no bitmap goes into its context.
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ stockBitmap = SelectObject(memory, nullptr);
  EXPECT_EQ(stockBitmap, nullptr);
  // The order matters here: DeleteDC and the release against the wrong window must both fail and
  // leave the context alive, or the proper release after them could not return 1. The second
  // release then finds nothing to give back.
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  EXPECT_EQ(ReleaseDC(window_, dc), 1);
  EXPECT_EQ(ReleaseDC(window_, dc), 0);
  DeleteDC(memory);
}

TEST_F(GdiWindowTest, TextDrawnAfterTheFirstCallKeepsWhatIsAlreadyShown) {
  HDC dc = GetDC(window_);
  SetBkColor(dc, RGB(0, 0, 255));
  ExtTextOutA(dc, 10, 10, 0, nullptr, "first", 5, nullptr);
  ReleaseDC(window_, dc);
  dc = GetDC(window_);
  // No background colour is set on this context. The blue chosen before belonged to the one
  // released, so a new context must start from the default white.
  ExtTextOutA(dc, 10, 100, 0, nullptr, "second", 6, nullptr);
  ReleaseDC(window_, dc);
  const std::vector<std::uint32_t> pixels = gdi_test::ReadWindowPixels(window_, 640, 480);
  ASSERT_EQ(pixels.size(), 640u * 480u);
  // One row below the top of the cell in its first column, where no ink of the letter is expected:
  // 11 * 640 + 10.
  EXPECT_EQ(pixels[11 * 640 + 10], 0xFF0000FFu);   // the first call's blue cell
  EXPECT_EQ(pixels[101 * 640 + 10], 0xFFFFFFFFu);  // the second's, white again
}

TEST_F(GdiWindowTest, TheFirstPresentCoversTheLoadingText) {
  HDC dc = GetDC(window_);
  RECT client{0, 0, 640, 480};
  DrawTextA(dc, "Loading... Please wait", -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  ReleaseDC(window_, dc);
  IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(direct3d, nullptr);
  D3DPRESENT_PARAMETERS present{};
  present.BackBufferWidth = 640;
  present.BackBufferHeight = 480;
  present.BackBufferFormat = D3DFMT_X8R8G8B8;
  present.BackBufferCount = 1;
  present.SwapEffect = D3DSWAPEFFECT_DISCARD;
  present.hDeviceWindow = window_;
  present.Windowed = TRUE;
  IDirect3DDevice9* device = nullptr;
  ASSERT_EQ(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   &present, &device),
            S_OK);
  // With no rectangles the whole target is cleared, and the depth and stencil values go unused
  // because only D3DCLEAR_TARGET is asked for.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204080, 1.0f, 0);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  // The pixels are copied while the device still exists, so they show what Present left. The size
  // is asserted only after both releases, because a failed assertion leaves the function at once.
  const std::vector<std::uint32_t> pixels = gdi_test::ReadWindowPixels(window_, 640, 480);
  device->Release();
  direct3d->Release();
  ASSERT_EQ(pixels.size(), 640u * 480u);
  // The centre, a corner, and a point 70 pixels left of the centre on the row where the text was
  // drawn.
  for (const std::uint32_t pixel : {pixels[240 * 640 + 320], pixels[0], pixels[240 * 640 + 250]}) {
    EXPECT_EQ(pixel, 0xFF204080u);
  }
}

}  // namespace
