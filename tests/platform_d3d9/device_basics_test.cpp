// Device creation, clearing, presenting, the back buffer and reference counts.
#include <gtest/gtest.h>

#include "tests/platform_d3d9/scene_helpers.h"
#include "tests/support/test_device.h"

namespace {

using karnoby_test::TestDevice;
using karnoby_test::TestDeviceOptions;

// Exercises a Direct3D 9 device through its public calls and compares return codes, values read
// back, pixels and reference counts. A fresh TestDevice is made in each test, so states and
// references from one test can't reach the next. Device() is used after Ok() has been asserted,
// because a failed assertion ends the test before the pointer is touched. The last test expects
// creation to fail and checks CreateResult() instead.
TEST(DeviceBasics, ClearFillsTheViewportOnly) {
  TestDevice test({.width = 64, .height = 48});
  ASSERT_TRUE(test.Ok()) << std::hex << test.CreateResult();
  IDirect3DDevice9* device = test.Device();
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), D3D_OK);
  // The target is 64 wide, so this viewport leaves columns 48 to 63 outside. A clear without
  // rectangles must stop at column 47, and the pixel at (48, 0) keeps the colour of the first
  // clear.
  const D3DVIEWPORT9 square = {0, 0, 48, 48, 0.0f, 1.0f};
  ASSERT_EQ(device->SetViewport(&square), D3D_OK);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFC8C8FF, 1.0f, 0), D3D_OK);
  EXPECT_EQ(test.Pixel(0, 0), 0xFFC8C8FFu);
  EXPECT_EQ(test.Pixel(47, 47), 0xFFC8C8FFu);
  EXPECT_EQ(test.Pixel(48, 0), 0xFF102030u);
}

TEST(DeviceBasics, ClearWithRectanglesStaysInsideThem) {
  TestDevice test({.width = 64, .height = 48});
  ASSERT_TRUE(test.Ok());
  IDirect3DDevice9* device = test.Device();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // Right and bottom are exclusive: the strip covers columns 48 to 63, so column 47 must stay
  // black.
  const D3DRECT strip = {48, 0, 64, 48};
  ASSERT_EQ(device->Clear(1, &strip, D3DCLEAR_TARGET, 0xFF0A0000, 1.0f, 0), D3D_OK);
  EXPECT_EQ(test.Pixel(47, 10), 0xFF000000u);
  EXPECT_EQ(test.Pixel(48, 10), 0xFF0A0000u);
  EXPECT_EQ(test.Pixel(63, 47), 0xFF0A0000u);
  // A count of one with no rectangle to read contradicts itself and must be refused.
  EXPECT_EQ(device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST(DeviceBasics, ClearOfAMissingDepthBufferFails) {
  TestDevice test({.width = 16, .height = 16, .depthBuffer = false});
  ASSERT_TRUE(test.Ok());
  EXPECT_EQ(test.Device()->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);
  // Starts as TRUE so that a call which leaves the value alone fails the check below. Direct3D
  // turns depth testing off by default when the device has no automatic depth buffer.
  DWORD zenable = TRUE;
  test.Device()->GetRenderState(D3DRS_ZENABLE, &zenable);
  EXPECT_EQ(zenable, static_cast<DWORD>(D3DZB_FALSE));
}

TEST(DeviceBasics, OnlyKnownRenderStatesAreTaken) {
  TestDevice test({.width = 16, .height = 16});
  ASSERT_TRUE(test.Ok());
  IDirect3DDevice9* device = test.Device();
  DWORD value = 0;
  // 0 and 6 lie below the first render state, D3DRS_ZENABLE at 7, and 210 lies just past the last,
  // D3DRS_BLENDOPALPHA at 209, which must still be accepted below.
  for (const DWORD unknown : {0u, 6u, 210u, 0xFFFFFFFFu}) {
    const auto state = static_cast<D3DRENDERSTATETYPE>(unknown);
    EXPECT_EQ(device->SetRenderState(state, 1), D3DERR_INVALIDCALL) << unknown;
    EXPECT_EQ(device->GetRenderState(state, &value), D3DERR_INVALIDCALL) << unknown;
  }
  EXPECT_EQ(device->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_MAX), D3D_OK);
  ASSERT_EQ(device->GetRenderState(D3DRS_BLENDOPALPHA, &value), D3D_OK);
  EXPECT_EQ(value, static_cast<DWORD>(D3DBLENDOP_MAX));
}

TEST(DeviceBasics, BackBufferDescribesItsSizeAndHoldsTheDevice) {
  TestDevice test({.width = 40, .height = 30});
  ASSERT_TRUE(test.Ok());
  IDirect3DSurface9* surface = nullptr;
  ASSERT_EQ(test.Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(surface->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 40u);
  EXPECT_EQ(desc.Height, 30u);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  // Adding and dropping a reference reads the count without changing it: one for the test and one
  // for the surface make 2. The surface has to go before ReleaseDevice() for that to return 0.
  test.Device()->AddRef();
  EXPECT_EQ(test.Device()->Release(), 2u) << "the surface holds the device";
  EXPECT_EQ(surface->Release(), 0u);
  EXPECT_EQ(test.ReleaseDevice(), 0u);
}

TEST(DeviceBasics, SceneBracketsPairAndPresentSucceeds) {
  TestDevice test;
  ASSERT_TRUE(test.Ok());
  IDirect3DDevice9* device = test.Device();
  EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->BeginScene(), D3D_OK);
  // The refused second BeginScene must leave the first scene open, so that a single EndScene
  // closes it.
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

TEST(DeviceBasics, ReleasingTheDeviceWithAnObjectHeldReportsIt) {
  TestDevice test;
  ASSERT_TRUE(test.Ok());
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(test.Device()->CreateTexture(8, 8, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  // Binding holds no count of its own.
  ASSERT_EQ(test.Device()->SetTexture(0, texture), D3D_OK);
  // The texture's own reference keeps the device alive here, so the count left is above zero and
  // the texture can still be released afterwards.
  EXPECT_GT(test.ReleaseDevice(), 0u);
  EXPECT_EQ(texture->Release(), 0u) << "the last reference takes the device with it";
}

TEST(DeviceBasics, ReleasedTextureLeavesNoBindingBehind) {
  TestDevice test;
  ASSERT_TRUE(test.Ok());
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(test.Device()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  test.Device()->SetTexture(0, texture);
  texture->Release();
  // Starts as a non-null dummy, never dereferenced, so a null result proves that GetTexture wrote
  // it.
  IDirect3DBaseTexture9* bound = reinterpret_cast<IDirect3DBaseTexture9*>(1);
  ASSERT_EQ(test.Device()->GetTexture(0, &bound), D3D_OK);
  EXPECT_EQ(bound, nullptr);
  EXPECT_EQ(test.ReleaseDevice(), 0u);
}

TEST(DeviceBasics, CreationParametersAndCapsComeBack) {
  // No size is passed, so the viewport width of 64 expected at the end comes from TestDevice's
  // defaults.
  TestDevice test({.behaviorFlags = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE});
  ASSERT_TRUE(test.Ok());
  D3DDEVICE_CREATION_PARAMETERS creation{};
  ASSERT_EQ(test.Device()->GetCreationParameters(&creation), D3D_OK);
  EXPECT_EQ(creation.DeviceType, D3DDEVTYPE_HAL);
  EXPECT_EQ(creation.BehaviorFlags, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE);
  D3DCAPS9 caps{};
  ASSERT_EQ(test.Device()->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_EQ(caps.MaxVertexBlendMatrices, 4u);
  D3DVIEWPORT9 viewport{};
  ASSERT_EQ(test.Device()->GetViewport(&viewport), D3D_OK) << "a pure device still answers GetViewport";
  EXPECT_EQ(viewport.Width, 64u);
}

TEST(DeviceBasics, ContradictoryBehaviourFlagsAreRefused) {
  // A pure device needs hardware vertex processing, so asking for software processing with it
  // can't be honoured.
  TestDevice test({.behaviorFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE});
  EXPECT_FALSE(test.Ok());
  EXPECT_EQ(test.CreateResult(), D3DERR_INVALIDCALL);
}

}  // namespace
