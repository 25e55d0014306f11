// Reset and device loss: managed resources survive, default-pool ones and
// state blocks must go first, and a lost device recovers through Reset.
#include <d3d9_simulation.h>
#include <gtest/gtest.h>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::TestDevice;

// Drives Reset on a small device and checks what survives it, what blocks it and which codes the
// device reports on the way. The fixture gives each test a fresh device and the present parameters
// that go with it, and the tests hand these back to Reset, as they are or altered. After a refusal
// or a loss, TestCooperativeLevel tells how far the device has got, until a Reset with good
// parameters returns D3D_OK. Default-pool objects, state blocks and back-buffer references have to
// be released before that can succeed.
class ResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_.Ok());
    device_ = test_.Device();
    present_ = test_.PresentParameters();
  }

  TestDevice test_{{.width = 32, .height = 32}};
  IDirect3DDevice9* device_ = nullptr;
  D3DPRESENT_PARAMETERS present_{};
};

TEST_F(ResetTest, ChangesTheBackBufferAndRestoresDefaultStates) {
  // Lighting is on by default, so switching it off here lets the later read show that Reset put
  // the default back.
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  present_.BackBufferWidth = 48;
  present_.BackBufferHeight = 24;
  ASSERT_EQ(device_->Reset(&present_), D3D_OK);
  IDirect3DSurface9* surface = nullptr;
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  // GetBackBuffer adds a reference; the description is already copied out, so the surface can go
  // at once.
  surface->Release();
  EXPECT_EQ(desc.Width, 48u);
  EXPECT_EQ(desc.Height, 24u);
  DWORD lighting = FALSE;
  device_->GetRenderState(D3DRS_LIGHTING, &lighting);
  EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
  D3DVIEWPORT9 viewport{};
  device_->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 48u);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456, 1.0f, 0);
  // The read-back must follow the new size: 48 x 24 = 1152 pixels, the last of them carrying the
  // clear colour.
  EXPECT_EQ(test_.ReadBackBuffer().size(), 48u * 24u);
  EXPECT_EQ(test_.ReadBackBuffer().back(), 0xFF123456u);
}

TEST_F(ResetTest, ManagedTexturesKeepTheirContents) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  D3DLOCKED_RECT locked{};
  texture->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < 2; ++y) {
    // Pitch counts bytes and may exceed the 8 bytes of two texels, so the row address is stepped
    // on a BYTE pointer before the cast.
    auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    row[0] = row[1] = 0xFF00C000;
  }
  texture->UnlockRect(0);
  ASSERT_EQ(device_->Reset(&present_), D3D_OK);
  // Reset has put the states back to defaults, so camera, lighting and texture are all set after
  // it.
  d3d9_test::LookDownZ(device_);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetTexture(0, texture);
  struct Vertex {
    float x, y, z, u, v;
  };
  // At depth 10 the 90 degree camera sees x and y from -10 to 10, so a quad reaching 20 covers the
  // whole target, pixel (16, 16) included.
  const Vertex quad[4] = {{-20, 20, 10, 0, 0}, {20, 20, 10, 1, 0}, {-20, -20, 10, 0, 1}, {20, -20, 10, 1, 1}};
  device_->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
  EXPECT_EQ(test_.Pixel(16, 16), 0xFF00C000u);
  texture->Release();
}

TEST_F(ResetTest, DefaultPoolObjectsAndStateBlocksMustBeReleasedFirst) {
  IDirect3DVertexBuffer9* buffer = nullptr;
  ASSERT_EQ(
      device_->CreateVertexBuffer(9600, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &buffer, nullptr),
      D3D_OK);
  EXPECT_EQ(device_->Reset(&present_), D3DERR_INVALIDCALL);
  // A refused Reset leaves the device unusable until one succeeds, even though it was never lost.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  buffer->Release();
  IDirect3DStateBlock9* block = nullptr;
  ASSERT_EQ(device_->CreateStateBlock(D3DSBT_ALL, &block), D3D_OK);
  EXPECT_EQ(device_->Reset(&present_), D3DERR_INVALIDCALL);
  block->Release();
  IDirect3DSurface9* backBuffer = nullptr;
  device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  EXPECT_EQ(device_->Reset(&present_), D3DERR_INVALIDCALL) << "the back buffer is still held";
  backBuffer->Release();
  EXPECT_EQ(device_->Reset(&present_), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
}

TEST_F(ResetTest, LostDeviceRecoversThroughReset) {
  D3D9SimulateDeviceLoss(device_);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // The first poll still reports the loss and the second that a Reset may now be tried, so the
  // order of these two calls matters.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Drawing while lost does nothing but is no error.
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  ASSERT_EQ(device_->Reset(&present_), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(ResetTest, ResetIsRefusedWhileStillLost) {
  D3D9SimulateDeviceLoss(device_);
  EXPECT_EQ(device_->Reset(&present_), D3DERR_DEVICELOST);
  // This poll is not just a check: it moves the simulated loss on, and the Reset after it succeeds
  // where the one before was refused.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->Reset(&present_), D3D_OK);
}

TEST_F(ResetTest, BadParametersLeaveTheDeviceWaitingForAGoodReset) {
  D3DPRESENT_PARAMETERS bad = present_;
  bad.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
  EXPECT_EQ(device_->Reset(&bad), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Start again from the good parameters, so that the mode alone causes the second refusal.
  bad = present_;
  bad.Windowed = FALSE;
  bad.BackBufferWidth = 333;
  EXPECT_EQ(device_->Reset(&bad), D3DERR_INVALIDCALL) << "no such full-screen mode";
  EXPECT_EQ(device_->Reset(&present_), D3D_OK);
}

}  // namespace
