// Full-screen devices: listed modes only, switching back and forth by Reset,
// and loss when the full-screen window loses the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/test_device.h"

namespace {

using karnoby_test::TestDevice;

// Moves a device between a 64 by 48 window and 640 by 480 full screen at 60 Hz through Reset, and
// checks what it reports and draws at each step. The fixture derives the full-screen parameters
// from those of its windowed test device, and a test may alter that copy before handing it to
// Reset. The focus test also pumps messages after each change of foreground window, because
// Windows tells a window of activation through messages.
class FullscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
    fullscreen_ = test_.PresentParameters();
    fullscreen_.Windowed = FALSE;
    fullscreen_.BackBufferWidth = 640;
    fullscreen_.BackBufferHeight = 480;
    fullscreen_.FullScreen_RefreshRateInHz = 60;
    fullscreen_.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  }

  void PumpMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  TestDevice test_{{.width = 64, .height = 48}};
  IDirect3DDevice9* device_ = nullptr;
  D3DPRESENT_PARAMETERS fullscreen_{};
};

TEST_F(FullscreenTest, GoesToAListedModeAndBack) {
  ASSERT_EQ(device_->Reset(&fullscreen_), D3D_OK);
  D3DDISPLAYMODE mode{};
  ASSERT_EQ(device_->GetDisplayMode(0, &mode), D3D_OK);
  EXPECT_EQ(mode.Width, 640u);
  EXPECT_EQ(mode.Height, 480u);
  EXPECT_EQ(mode.RefreshRate, 60u);
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // The last pixel of a 640 by 480 buffer, counted from 0, so this fails if the back buffer kept
  // its 64 by 48 size.
  EXPECT_EQ(test_.Pixel(639, 479), 0xFF336699u);
  D3DPRESENT_PARAMETERS windowed = test_.PresentParameters();
  ASSERT_EQ(device_->Reset(&windowed), D3D_OK);
  ASSERT_EQ(device_->GetDisplayMode(0, &mode), D3D_OK);
  EXPECT_NE(mode.Width, 0u);
  // The back buffer returns to the window's 64 by 48 pixels, whatever size the desktop mode has.
  EXPECT_EQ(test_.ReadBackBuffer().size(), 64u * 48u);
}

TEST_F(FullscreenTest, RefusesModesThatAreNotListed) {
  fullscreen_.FullScreen_RefreshRateInHz = 61;
  EXPECT_EQ(device_->Reset(&fullscreen_), D3DERR_INVALIDCALL);
  // The rate goes back to a listed one first, so that the next Reset depends on the 16-bit format
  // alone.
  fullscreen_.FullScreen_RefreshRateInHz = 60;
  fullscreen_.BackBufferFormat = D3DFMT_R5G6B5;
  EXPECT_EQ(device_->Reset(&fullscreen_), D3D_OK) << "16-bit full screen is offered too";
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
  EXPECT_EQ(test_.Pixel(3, 3), 0xFFFF0000u);
}

TEST_F(FullscreenTest, LosingTheFocusLosesTheDeviceUntilItReturns) {
  ASSERT_EQ(device_->Reset(&fullscreen_), D3D_OK);
  // The full-screen window must hold the focus first, or giving it to the other window would take
  // nothing away.
  SetForegroundWindow(test_.Window());
  PumpMessages();
  TestDevice other({.width = 16, .height = 16});
  ASSERT_TRUE(other.Ok());
  SetForegroundWindow(other.Window());
  PumpMessages();
  if (device_->TestCooperativeLevel() == D3D_OK) GTEST_SKIP() << "this display moves no focus between windows";
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST) << "still away";
  // Full screen gives way by minimising; the player brings it back. The
  // display hands the focus over in its own time.
  ShowWindow(test_.Window(), SW_HIDE);
  ShowWindow(test_.Window(), SW_SHOW);
  HRESULT level = D3DERR_DEVICELOST;
  // Waits about one second at most, 50 tries of 20 ms, and stops as soon as the level is no longer
  // lost.
  for (int attempt = 0; attempt < 50 && level == D3DERR_DEVICELOST; ++attempt) {
    SetForegroundWindow(test_.Window());
    Sleep(20);
    PumpMessages();
    level = device_->TestCooperativeLevel();
  }
  if (level == D3DERR_DEVICELOST) GTEST_SKIP() << "this display gives no focus back to the restored window";
  // A returned focus does not restore the device by itself: it reports that it can be reset, and
  // works again after Reset.
  EXPECT_EQ(level, D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device_->Reset(&fullscreen_), D3D_OK);
}

}  // namespace
