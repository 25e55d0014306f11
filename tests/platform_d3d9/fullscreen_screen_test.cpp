// Full screen as the player sees it, read back from the X server: a 640x480
// device on a larger display covers the whole screen with the whole frame,
// and going back to a window puts the window back where it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/platform_d3d9/screen_pixels.h"
#include "tests/support/png_file.h"

namespace {

using d3d9_test::AsksForFrame;
using d3d9_test::ReadScreen;
using d3d9_test::Screen;
using d3d9_test::X11WindowBounds;

// Switches one window and its device between windowed and full screen, then judges the result by
// pixels and window bounds read from the X server. SetUp makes a framed window with a windowed
// device, and SwitchTo() changes the style and resets the device. PresentCornerFrame() shows a
// grey frame with a coloured block in each corner; ReadScreen() captures the display, and
// ExpectCornerFrame() looks for the blocks through a ShownFrame. A frame has to be presented after
// a switch and before the capture, or there is nothing to compare.
constexpr DWORD kFramedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFullscreenStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;
constexpr LONG kWidth = 640;
constexpr LONG kHeight = 480;
constexpr LONG kBlockWidth = 64;  // each corner's block, a tenth of the frame each way
constexpr LONG kBlockHeight = 48;
constexpr std::uint32_t kMiddle = 0xFF808080;

// A block's top-left point in back-buffer pixels. ExpectCornerFrame() takes a zero left or top to
// mean that the block touches that side of the frame.
struct Corner {
  LONG left, top;
  std::uint32_t colour;
};
// Four different colours, so a flipped or mirrored frame fails as well as a cropped one.
constexpr Corner kCorners[] = {{0, 0, 0xFFFF0000},
                               {kWidth - kBlockWidth, 0, 0xFF00FF00},
                               {0, kHeight - kBlockHeight, 0xFF0000FF},
                               {kWidth - kBlockWidth, kHeight - kBlockHeight, 0xFFFFFF00}};

// Rectangles compared as text, which also says what differed.
std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// Maps back-buffer points onto the screen area the frame was shown in.
struct ShownFrame {
  RECT area;
  // Scales by the shown width over 640 and drops the fraction. With an area from 240 to 1680, x 62
  // gives 240 + 139.5, so column 379.
  LONG X(double x) const { return area.left + static_cast<LONG>(x * (area.right - area.left) / kWidth); }
  LONG Y(double y) const { return area.top + static_cast<LONG>(y * (area.bottom - area.top) / kHeight); }
};

class FullscreenScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "KarnobyFullscreenScreenTest";
    // The class is never unregistered, so in a later test of the same process this call fails and
    // the earlier registration serves CreateWindowExA.
    RegisterClassA(&windowClass);
    RECT bounds{0, 0, kWidth, kHeight};
    // Grows the rectangle by the frame and caption, so that the client area, not the outer window,
    // is 640x480.
    AdjustWindowRect(&bounds, kFramedStyle, FALSE);
    window_ = CreateWindowExA(0, windowClass.lpszClassName, "Full screen", kFramedStyle, 100, 60,
                              bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(window_, nullptr);
    direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(direct3d_, nullptr);
    D3DPRESENT_PARAMETERS windowed = Windowed();
    ASSERT_EQ(direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                      D3DCREATE_HARDWARE_VERTEXPROCESSING, &windowed, &device_),
              D3D_OK);
  }

  // Also runs when SetUp stopped early, hence the null checks. The device goes before the window
  // it presents to.
  void TearDown() override {
    if (device_ != nullptr) device_->Release();
    if (direct3d_ != nullptr) direct3d_->Release();
    if (window_ != nullptr) DestroyWindow(window_);
  }

  // Fields not set here stay zero, including the refresh rate, which Direct3D requires to be zero
  // for a windowed device. SwitchTo() starts from these values and changes what full screen needs.
  D3DPRESENT_PARAMETERS Windowed() const {
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kWidth;
    p.BackBufferHeight = kHeight;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = window_;
    p.Windowed = TRUE;
    p.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return p;
  }

  // As Alt+Enter does it: the window's style first, then a reset.
  HRESULT SwitchTo(bool fullscreen) {
    SetWindowLongA(window_, GWL_STYLE, static_cast<LONG>(fullscreen ? kFullscreenStyle : kFramedStyle));
    D3DPRESENT_PARAMETERS p = Windowed();
    if (fullscreen) {
      p.Windowed = FALSE;
      p.FullScreen_RefreshRateInHz = 60;
      p.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    }
    return device_->Reset(&p);
  }

  // What the screen showed, kept to look at.
  static void SaveScreen(const Screen& screen, const std::string& name) {
    karnoby_test::WritePng(::testing::TempDir() + name + ".png", static_cast<unsigned>(screen.width),
                           static_cast<unsigned>(screen.height), screen.pixels);
  }

  void PresentCornerFrame() {
    // The full clear has to come first, since it would wipe out the blocks. The whole frame is
    // redrawn on each call because the discard swap effect keeps no earlier contents.
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, kMiddle, 1.0f, 0), D3D_OK);
    for (const Corner& c : kCorners) {
      const D3DRECT block{c.left, c.top, c.left + kBlockWidth, c.top + kBlockHeight};
      ASSERT_EQ(device_->Clear(1, &block, D3DCLEAR_TARGET, c.colour, 1.0f, 0), D3D_OK);
    }
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }

  // Each corner's colour at its outer corner and just inside its inner
  // edge, the middle colour just past it: the whole frame at its own shape.
  static void ExpectCornerFrame(const Screen& screen, const ShownFrame& frame) {
    for (const Corner& c : kCorners) {
      // The probes sit two pixels to either side of the block's edge, away from where scaling may
      // round or blend. A left block is probed at x 62 inside and 66 past it; a right block,
      // starting at 576, at 578 and 574.
      const double inX = c.left == 0 ? kBlockWidth - 2 : c.left + 2;
      const double inY = c.top == 0 ? kBlockHeight - 2 : c.top + 2;
      // Half a pixel in from the frame's edge, so that the scaled point stays inside the shown
      // area: 639.5 lands in the last columns, while 640 would fall just outside.
      const double outerX = c.left == 0 ? 0.5 : kWidth - 0.5;
      const double outerY = c.top == 0 ? 0.5 : kHeight - 0.5;
      const double pastX = c.left == 0 ? kBlockWidth + 2 : c.left - 2;
      EXPECT_EQ(screen.At(frame.X(outerX), frame.Y(outerY)), c.colour) << "outer corner at " << c.left << "," << c.top;
      EXPECT_EQ(screen.At(frame.X(inX), frame.Y(inY)), c.colour) << "inner edge at " << c.left << "," << c.top;
      EXPECT_EQ(screen.At(frame.X(pastX), frame.Y(inY)), kMiddle) << "past the block at " << c.left << "," << c.top;
    }
    EXPECT_EQ(screen.At(frame.X(kWidth / 2.0), frame.Y(kHeight / 2.0)), kMiddle);
  }

  HWND window_ = nullptr;
  IDirect3D9* direct3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
};

TEST_F(FullscreenScreenTest, ShowsTheWholeFrameOverTheWholeLargerScreen) {
  ASSERT_EQ(SwitchTo(true), D3D_OK);
  PresentCornerFrame();
  const Screen screen = ReadScreen(window_);
  SaveScreen(screen, "fullscreen_screen");
  // On a display of exactly 640x480 an unscaled frame would pass too, so the test would prove
  // nothing.
  ASSERT_GT(screen.width, kWidth) << "needs a display larger than the mode";
  ASSERT_GT(screen.height, kHeight);
  EXPECT_EQ(Text(X11WindowBounds(window_)), Text(RECT{0, 0, screen.width, screen.height}));
  // The largest 4:3 area of the screen, centred.
  const LONG shownWidth = std::min<LONG>(screen.width, screen.height * kWidth / kHeight);
  // A 1920x1080 screen gives a width of min(1920, 1440) = 1440 and a height of 1080, so left is
  // 240 and top is 0. A 1280x1024 screen gives 1280 by 960, with top at 32.
  const LONG shownHeight = shownWidth * kHeight / kWidth;
  const LONG left = (screen.width - shownWidth) / 2;
  const LONG top = (screen.height - shownHeight) / 2;
  ExpectCornerFrame(screen, {{left, top, left + shownWidth, top + shownHeight}});
  // Bars exist only where the screen's shape differs from 4:3. The column at left - 1 is the bar's
  // last one, right beside the frame.
  if (left > 0) {
    EXPECT_EQ(screen.At(left - 1, screen.height / 2), 0xFF000000u) << "a black bar";
  }
  if (top > 0) {
    EXPECT_EQ(screen.At(screen.width / 2, top - 1), 0xFF000000u) << "a black bar";
  }

  // The program sees the mode it asked for, as if the display had switched.
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_EQ(Text(client), Text(RECT{0, 0, kWidth, kHeight}));
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  D3DSURFACE_DESC description{};
  backBuffer->GetDesc(&description);
  // GetBackBuffer added a reference; the description is already copied, so the surface can go
  // before the checks.
  backBuffer->Release();
  EXPECT_EQ(description.Width, static_cast<UINT>(kWidth));
  EXPECT_EQ(description.Height, static_cast<UINT>(kHeight));
}

TEST_F(FullscreenScreenTest, GoingBackToTheWindowRestoresItsPlaceSizeAndFrame) {
  RECT windowBefore{}, clientBefore{};
  GetWindowRect(window_, &windowBefore);
  GetClientRect(window_, &clientBefore);
  // Kept for two uses: the bounds must come back unchanged, and they are the area where the frame
  // is looked for at the end.
  const RECT x11Before = X11WindowBounds(window_);
  ASSERT_EQ(SwitchTo(true), D3D_OK);
  PresentCornerFrame();
  ASSERT_EQ(SwitchTo(false), D3D_OK);
  RECT windowAfter{}, clientAfter{};
  GetWindowRect(window_, &windowAfter);
  GetClientRect(window_, &clientAfter);
  EXPECT_EQ(Text(windowAfter), Text(windowBefore));
  EXPECT_EQ(Text(clientAfter), Text(clientBefore));
  EXPECT_EQ(Text(clientAfter), Text(RECT{0, 0, kWidth, kHeight}));
  EXPECT_EQ(Text(X11WindowBounds(window_)), Text(x11Before));
  // SwitchTo() set this style just before the reset, so the check shows that Reset left it alone.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), kFramedStyle);
  EXPECT_TRUE(AsksForFrame(window_));

  // The frame shown in full screen doesn't survive the reset, so a new one is needed before the
  // screen is read.
  PresentCornerFrame();
  const Screen screen = ReadScreen(window_);
  SaveScreen(screen, "windowed_again_screen");
  // Stops here if the capture came back empty, since the checks below read pixels from it.
  ASSERT_FALSE(screen.pixels.empty());
  ExpectCornerFrame(screen, {x11Before});
  // The window was created at (100, 60), so the screen's origin lies outside it. Red there would
  // mean that the frame is still drawn from the screen's corner.
  EXPECT_NE(screen.At(0, 0), kCorners[0].colour) << "nothing drawn outside the window";
}

}  // namespace
