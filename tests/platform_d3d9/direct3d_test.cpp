// The Direct3D object: adapters, modes, capabilities and format checks.
#include <d3d9.h>
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

namespace {

// Checks what the IDirect3D9 object answers about its adapter, display modes, capabilities and
// formats, without creating a device. The fixture makes a new object for each test, stops the test
// in SetUp if that failed, and releases it in TearDown. Modes() gathers the mode list for the
// sorting and lookup checks, and DeviceTypeTest runs a table of format pairs on the same fixture.
// Answers are mostly fixed values, while those that depend on the desktop read its format first.
class Direct3DTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(direct3d_, nullptr); }
  void TearDown() override {
    // GoogleTest still calls TearDown after a fatal failure in SetUp, so the pointer can be null
    // here.
    if (direct3d_ != nullptr) direct3d_->Release();
  }

  // Sizes the list from the reported count, then fills it by index. A failed call records a test
  // failure and leaves that entry zeroed; ASSERT can't be used because the method returns a value.
  std::vector<D3DDISPLAYMODE> Modes(D3DFORMAT format) {
    std::vector<D3DDISPLAYMODE> modes(direct3d_->GetAdapterModeCount(0, format));
    for (UINT i = 0; i < modes.size(); ++i) EXPECT_EQ(direct3d_->EnumAdapterModes(0, format, i, &modes[i]), D3D_OK);
    return modes;
  }

  // Runs when the fixture object is constructed, which is before SetUp looks at the pointer.
  IDirect3D9* direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
};

TEST(Direct3DCreate, RefusesAnotherVersion) { EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION + 1), nullptr); }

TEST_F(Direct3DTest, OneAdapterWithADescription) {
  EXPECT_EQ(direct3d_->GetAdapterCount(), 1u);
  D3DADAPTER_IDENTIFIER9 identifier{};
  ASSERT_EQ(direct3d_->GetAdapterIdentifier(0, 0, &identifier), D3D_OK);
  EXPECT_GT(std::strlen(identifier.Description), 0u);
  // A length below the array's size shows that the text ends inside the array.
  EXPECT_LT(std::strlen(identifier.Description), sizeof identifier.Description);
  // Adapters count from zero, so with one adapter index 1 is the first out of range.
  EXPECT_EQ(direct3d_->GetAdapterIdentifier(1, 0, &identifier), D3DERR_INVALIDCALL);
}

TEST_F(Direct3DTest, ModesAreListedInBothDisplayFormatsSorted) {
  for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
    const std::vector<D3DDISPLAYMODE> modes = Modes(format);
    ASSERT_FALSE(modes.empty()) << format;
    for (size_t i = 0; i < modes.size(); ++i) {
      EXPECT_EQ(modes[i].Format, format);
      if (i > 0) {
        // Compares width, then height, then refresh rate. Strictly less also rules out duplicates:
        // 640x480 at 60 may come before 640x480 at 75, but not before a second 640x480 at 60.
        EXPECT_LT(std::tie(modes[i - 1].Width, modes[i - 1].Height, modes[i - 1].RefreshRate),
                  std::tie(modes[i].Width, modes[i].Height, modes[i].RefreshRate));
      }
    }
  }
  // The default saved mode must exist exactly.
  bool found = false;
  for (const D3DDISPLAYMODE& mode : Modes(D3DFMT_R5G6B5)) {
    found = found || (mode.Width == 640 && mode.Height == 480 && mode.RefreshRate == 60);
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(direct3d_->GetAdapterModeCount(0, D3DFMT_A2R10G10B10), 0u);
  D3DDISPLAYMODE mode{};
  EXPECT_EQ(direct3d_->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 100000, &mode), D3DERR_INVALIDCALL);
}

TEST_F(Direct3DTest, DesktopModeIsOneWithListedModes) {
  D3DDISPLAYMODE desktop{};
  ASSERT_EQ(direct3d_->GetAdapterDisplayMode(0, &desktop), D3D_OK);
  EXPECT_GT(desktop.Width, 0u);
  // A program that lists modes in the desktop's own format must not get an empty list.
  EXPECT_GT(direct3d_->GetAdapterModeCount(0, desktop.Format), 0u);
}

TEST_F(Direct3DTest, OnlyTheHardwareDeviceExists) {
  D3DCAPS9 caps{};
  ASSERT_EQ(direct3d_->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(direct3d_->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(direct3d_->GetDeviceCaps(0, D3DDEVTYPE_SW, &caps), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(direct3d_->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE), D3DERR_NOTAVAILABLE);
  IDirect3DDevice9* device = nullptr;
  D3DPRESENT_PARAMETERS present{};
  present.Windowed = TRUE;
  EXPECT_EQ(direct3d_->CreateDevice(0, D3DDEVTYPE_REF, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &device),
            D3DERR_NOTAVAILABLE);
  // Starts null and must still be null, so a refused creation hands out no device to release.
  EXPECT_EQ(device, nullptr);
}

TEST_F(Direct3DTest, CapsAreWhatThePipelineDoes) {
  D3DCAPS9 caps{};
  ASSERT_EQ(direct3d_->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(caps.MaxVertexBlendMatrices, 4u);
  EXPECT_GE(caps.MaxTextureWidth, 1024u);
  EXPECT_NE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
  EXPECT_NE(caps.DevCaps & D3DDEVCAPS_PUREDEVICE, 0u);
  // This bit marks a device that draws nothing, so it has to be clear.
  EXPECT_EQ(caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE, 0u);
  EXPECT_NE(caps.PresentationIntervals & D3DPRESENT_INTERVAL_IMMEDIATE, 0u);
  EXPECT_EQ(caps.PresentationIntervals & D3DPRESENT_INTERVAL_TWO, 0u);
  // Version zero tells programs that there are no pixel shaders and that they must use the
  // fixed-function stages.
  EXPECT_EQ(caps.PixelShaderVersion, 0u);
  EXPECT_EQ(caps.MaxStreams, 1u);
}

// One row of the table for CheckDeviceType. The adapter field is the display format, which for a
// windowed row must equal the desktop's or the row is skipped.
struct DeviceTypeCase {
  D3DFORMAT adapter;
  D3DFORMAT backBuffer;
  BOOL windowed;
  HRESULT expected;
};

class DeviceTypeTest : public Direct3DTest, public ::testing::WithParamInterface<DeviceTypeCase> {};

TEST_P(DeviceTypeTest, MatchesBackBuffersToDisplays) {
  const DeviceTypeCase c = GetParam();
  D3DDISPLAYMODE desktop{};
  direct3d_->GetAdapterDisplayMode(0, &desktop);
  // On a desktop in another format a windowed row could be refused for the display format alone,
  // which would say nothing about the back buffer. Full-screen rows don't depend on the desktop
  // and run everywhere.
  if (c.windowed && c.adapter != desktop.Format) GTEST_SKIP() << "windowed checks need the desktop's format";
  EXPECT_EQ(direct3d_->CheckDeviceType(0, D3DDEVTYPE_HAL, c.adapter, c.backBuffer, c.windowed), c.expected);
}

// In full screen the back buffer must match the display apart from an alpha channel, so A8R8G8B8
// goes with X8R8G8B8 but R5G6B5 does not. In a window that same R5G6B5 is accepted, while
// A2R10G10B10 is still refused.
INSTANTIATE_TEST_SUITE_P(Direct3D, DeviceTypeTest,
                         ::testing::Values(DeviceTypeCase{D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, FALSE, D3D_OK},
                                           DeviceTypeCase{D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE, D3D_OK},
                                           DeviceTypeCase{D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, FALSE, D3DERR_NOTAVAILABLE},
                                           DeviceTypeCase{D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE, D3D_OK},
                                           DeviceTypeCase{D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5, FALSE, D3DERR_NOTAVAILABLE},
                                           DeviceTypeCase{D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, TRUE, D3D_OK},
                                           DeviceTypeCase{D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10, TRUE,
                                                          D3DERR_NOTAVAILABLE}));

TEST_F(Direct3DTest, DepthFormatsAreTheOnesTheDeviceMakes) {
  for (D3DFORMAT depth : {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8}) {
    EXPECT_EQ(direct3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                           depth),
              D3D_OK);
    // A depth format must pass both questions: whether it exists for this display, and whether it
    // works with this render target.
    EXPECT_EQ(direct3d_->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, depth), D3D_OK);
  }
  for (D3DFORMAT depth : {D3DFMT_D15S1, D3DFMT_D24X4S4, D3DFMT_D32}) {
    EXPECT_EQ(direct3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                           depth),
              D3DERR_NOTAVAILABLE);
  }
}

TEST_F(Direct3DTest, TextureFormatsIncludeWhatTheGameAndItsLoadersUse) {
  for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_R5G6B5, D3DFMT_A1R5G5B5,
                           D3DFMT_X1R5G5B5, D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5}) {
    EXPECT_EQ(direct3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, format), D3D_OK)
        << format;
  }
  EXPECT_EQ(direct3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_P8),
            D3DERR_NOTAVAILABLE);
}

TEST_F(Direct3DTest, OnlyUnsampledBuffersExist) {
  // Starts at a value no call should return, so the 1 below must have been written. That 1 in turn
  // shows that the refused call at the end writes 0.
  DWORD quality = 99;
  EXPECT_EQ(
      direct3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONE, &quality),
      D3D_OK);
  EXPECT_EQ(quality, 1u);
  // The quality pointer is optional, and depth formats are answered like colour ones.
  EXPECT_EQ(direct3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_D16, TRUE, D3DMULTISAMPLE_NONE, nullptr),
            D3D_OK);
  EXPECT_EQ(direct3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_4_SAMPLES,
                                                  &quality),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(quality, 0u);
}

}  // namespace
