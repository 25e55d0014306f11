// The start settings over a test-controlled Direct3D object: the windowed
// and full-screen picks, the saved full-screen mode taken exactly or by the
// fall-back, and which half the program starts in.
#include <gtest/gtest.h>

#include "tests/shell/fake_direct3d.h"
#include "tests/shell/recording_shell.h"

namespace {

using shell_test::FakeAdapter;
using shell_test::FakeDirect3D;
using shell_test::FreshProcessState;
using shell_test::HardwareDevice;
using shell_test::RecordingShell;
using shell_test::ReferenceDevice;

// Checks how the shell turns a scanned device catalogue into start settings. A test shapes the
// fake adapters first, scans them into the shell's catalogue, calls a pick and then reads the
// chosen combination and mode from the shell's settings. The present-parameter tests go one step
// further and fill the Direct3D structure from those settings. Tests that loop over cases build a
// new fake and a new shell for each case, so no earlier choice carries over.
constexpr D3DDISPLAYMODE kSavedMode{640, 480, 60, D3DFMT_R5G6B5};

FakeAdapter DesktopAdapter() {
  FakeAdapter adapter;
  // Both formats offer 640x480 and 1024x768, so a pick has to decide by format as well as by size.
  // The saved mode is listed exactly, as the third entry.
  adapter.modes = {{640, 480, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_R5G6B5},
                   {640, 480, 75, D3DFMT_R5G6B5},   {1024, 768, 60, D3DFMT_R5G6B5},   {1024, 768, 75, D3DFMT_R5G6B5}};
  adapter.deviceTypes = {HardwareDevice()};
  return adapter;
}

bool SameMode(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  return a.Width == b.Width && a.Height == b.Height && a.RefreshRate == b.RefreshRate && a.Format == b.Format;
}

class StartSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.adapters = {DesktopAdapter()};
    shell.catalog.wantsDepthBuffer = true;
    shell.savedFullscreenMode = kSavedMode;
  }
  // Changes to the fake adapters belong before this call, since the picks choose from the
  // catalogue that the scan fills.
  void Scan() {
    shell.UseDirect3D(&fake);
    ASSERT_EQ(shell.catalog.ScanAdapters(), S_OK);
  }

  // Members are destroyed in reverse order, so the shell goes away while the Direct3D object it
  // was given still exists.
  FakeDirect3D fake;
  FreshProcessState fresh;
  RecordingShell shell;
};

TEST_F(StartSettingsTest, WindowedPickTakesTheHardwareBackBufferOfTheDesktopFormat) {
  Scan();
  ASSERT_TRUE(shell.PickWindowedSettings(false));
  const VideoChoice& choice = shell.settings.windowedChoice;
  EXPECT_TRUE(shell.settings.windowed);
  // The pick points at the catalogue's own adapter record rather than at a copy, so the addresses
  // can be compared.
  EXPECT_EQ(choice.adapter, shell.catalog.Adapter(0));
  EXPECT_EQ(choice.device->deviceType, D3DDEVTYPE_HAL);
  EXPECT_TRUE(choice.combo->windowed);
  EXPECT_EQ(choice.combo->adapterFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(choice.combo->backBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_TRUE(SameMode(choice.displayMode, fake.adapters[0].desktop));
  EXPECT_EQ(choice.depthFormat, D3DFMT_D16);
  EXPECT_EQ(choice.multisampleType, D3DMULTISAMPLE_NONE);
  EXPECT_EQ(choice.multisampleQuality, 0u);
  EXPECT_EQ(choice.vertexProcessing, VertexProcessingPure);
  EXPECT_EQ(choice.presentInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
}

TEST_F(StartSettingsTest, WindowedPickPresentsByDefaultWithoutTheImmediateInterval) {
  // With only the one-refresh interval reported, the immediate interval that the previous test
  // expects is not on offer, and the pick has to settle for the default one.
  fake.adapters[0].deviceTypes[0].caps.PresentationIntervals = D3DPRESENT_INTERVAL_ONE;
  Scan();
  ASSERT_TRUE(shell.PickWindowedSettings(false));
  EXPECT_EQ(shell.settings.windowedChoice.presentInterval, D3DPRESENT_INTERVAL_DEFAULT);
}

TEST_F(StartSettingsTest, WindowedPickPrefersHardwareOnALaterAdapter) {
  FakeAdapter referenceOnly = DesktopAdapter();
  referenceOnly.deviceTypes = {ReferenceDevice()};
  // Inserting at the front makes the reference-only adapter ordinal 0 and moves the hardware one
  // to ordinal 1. A pick that simply took the first adapter would therefore fail the check on the
  // ordinal.
  fake.adapters.insert(fake.adapters.begin(), referenceOnly);
  Scan();
  ASSERT_TRUE(shell.PickWindowedSettings(false));
  EXPECT_EQ(shell.settings.windowedChoice.adapter->ordinal, 1u);
  EXPECT_EQ(shell.settings.windowedChoice.device->deviceType, D3DDEVTYPE_HAL);
}

TEST_F(StartSettingsTest, ReferenceOnlyPickSkipsHardware) {
  fake.adapters[0].deviceTypes.push_back(ReferenceDevice());
  Scan();
  ASSERT_TRUE(shell.PickWindowedSettings(true));
  EXPECT_EQ(shell.settings.windowedChoice.device->deviceType, D3DDEVTYPE_REF);
  EXPECT_EQ(shell.settings.windowedChoice.vertexProcessing, VertexProcessingSoftware);
  // The first shell has already scanned both devices, so the fake can now lose its reference
  // device. The second shell scans what is left, hardware alone, and a reference-only pick must
  // report false instead of falling back to it.
  fake.adapters[0].deviceTypes.pop_back();
  RecordingShell hardwareOnly;
  hardwareOnly.UseDirect3D(&fake);
  ASSERT_EQ(hardwareOnly.catalog.ScanAdapters(), S_OK);
  EXPECT_FALSE(hardwareOnly.PickWindowedSettings(true));
}

TEST_F(StartSettingsTest, FullscreenPickMatchesDesktopAndAdapterFormats) {
  Scan();
  ASSERT_TRUE(shell.PickFullscreenSettings());
  const VideoChoice& choice = shell.settings.fullscreenChoice;
  EXPECT_FALSE(shell.settings.windowed);
  EXPECT_FALSE(choice.combo->windowed);
  EXPECT_EQ(choice.combo->adapterFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(choice.combo->backBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(choice.depthFormat, D3DFMT_D16);
  EXPECT_EQ(choice.vertexProcessing, VertexProcessingPure);
  EXPECT_EQ(choice.presentInterval, D3DPRESENT_INTERVAL_DEFAULT);
}

TEST_F(StartSettingsTest, FullscreenPickMovesToTheDesktopFormat) {
  // The adapter lists modes in both formats, so only the desktop's format changes here. The pick
  // must follow it from X8R8G8B8 to R5G6B5.
  fake.adapters[0].desktop.Format = D3DFMT_R5G6B5;
  Scan();
  ASSERT_TRUE(shell.PickFullscreenSettings());
  EXPECT_EQ(shell.settings.fullscreenChoice.combo->adapterFormat, D3DFMT_R5G6B5);
  EXPECT_EQ(shell.settings.fullscreenChoice.combo->backBufferFormat, D3DFMT_R5G6B5);
}

TEST_F(StartSettingsTest, FullscreenModeIsTheSavedOneOrTheFallBack) {
  struct Case {
    const char* name;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE expected;
  };
  // Every case looks for 640x480 at 60 Hz in R5G6B5 on a desktop 1024 wide. In the second case
  // that rate is missing, so the 1024-wide modes at 60 and 75 Hz remain and the last, 75, wins. In
  // the third, 640x480 is expected although the fake lists 800x600 before it, so "first" does not
  // mean the fake's listing order.
  const std::vector<Case> cases = {
      {"listed exactly",
       {{640, 480, 60, D3DFMT_R5G6B5}, {640, 480, 75, D3DFMT_R5G6B5}, {1024, 768, 75, D3DFMT_R5G6B5}},
       {640, 480, 60, D3DFMT_R5G6B5}},
      {"only another rate: the last of the desktop's width",
       {{640, 480, 75, D3DFMT_R5G6B5},
        {1024, 768, 60, D3DFMT_R5G6B5},
        {1024, 768, 75, D3DFMT_R5G6B5},
        {1280, 1024, 60, D3DFMT_R5G6B5}},
       {1024, 768, 75, D3DFMT_R5G6B5}},
      {"no mode of the desktop's width: the first of the saved format",
       {{800, 600, 60, D3DFMT_R5G6B5}, {640, 480, 75, D3DFMT_R5G6B5}, {1280, 1024, 60, D3DFMT_R5G6B5}},
       {640, 480, 75, D3DFMT_R5G6B5}},
      {"the other format never counts", {{640, 480, 75, D3DFMT_R5G6B5}}, {640, 480, 75, D3DFMT_R5G6B5}},
      {"no mode of the saved format: the desktop's", {}, {1024, 768, 60, D3DFMT_X8R8G8B8}},
  };
  for (const Case& c : cases) {
    FakeDirect3D direct3d;
    direct3d.adapters = {DesktopAdapter()};
    direct3d.adapters[0].modes = c.modes;
    // The desktop's own format keeps a full-screen combination alive.
    direct3d.adapters[0].modes.push_back({640, 480, 60, D3DFMT_X8R8G8B8});
    // These two extra modes are also decoys. The 640x480 one equals the saved mode in all but
    // format, and the 1024x768 one has the desktop's width but runs at 85 Hz. The last case
    // expects 60 Hz, which shows that the desktop's own mode is used even though the list does not
    // hold it.
    direct3d.adapters[0].modes.push_back({1024, 768, 85, D3DFMT_X8R8G8B8});
    RecordingShell picker;
    picker.savedFullscreenMode = kSavedMode;
    picker.UseDirect3D(&direct3d);
    ASSERT_EQ(picker.catalog.ScanAdapters(), S_OK);
    ASSERT_TRUE(picker.PickFullscreenSettings()) << c.name;
    const D3DDISPLAYMODE& mode = picker.settings.fullscreenChoice.displayMode;
    EXPECT_TRUE(SameMode(mode, c.expected))
        << c.name << ": " << mode.Width << "x" << mode.Height << "@" << mode.RefreshRate << " " << mode.Format;
  }
}

TEST_F(StartSettingsTest, StartsFullscreenOnlyWhenAskedOrWhenNoWindowIsPossible) {
  struct Case {
    bool startFullscreen;
    bool windowedPossible;
    bool fullscreenPossible;
    bool expectWindowed;
  };
  // The columns follow the struct: asked for full screen, window possible, full screen possible,
  // window expected. The third row goes full screen unasked because no window is possible; the
  // fourth asks for full screen but gets a window because nothing else is left.
  const Case cases[] = {
      {false, true, true, true}, {true, true, true, false}, {false, false, true, false}, {true, true, false, true}};
  for (const Case& c : cases) {
    FakeDirect3D direct3d;
    direct3d.adapters = {DesktopAdapter()};
    // The answer depends on the windowed flag alone and ignores both formats, so one false value
    // removes that whole half from the scan.
    direct3d.acceptsCombo = [c](D3DFORMAT, D3DFORMAT, bool windowed) {
      return windowed ? c.windowedPossible : c.fullscreenPossible;
    };
    RecordingShell picker;
    picker.startFullscreen = c.startFullscreen;
    picker.UseDirect3D(&direct3d);
    ASSERT_EQ(picker.catalog.ScanAdapters(), S_OK);
    ASSERT_EQ(picker.PickStartupMode(), S_OK);
    EXPECT_EQ(picker.settings.windowed, c.expectWindowed)
        << "startFullscreen " << c.startFullscreen << " windowed " << c.windowedPossible << " full screen "
        << c.fullscreenPossible;
  }
}

TEST_F(StartSettingsTest, NoChoiceAtAllIsNoUsableDevice) {
  // An empty adapter list does not fail the scan, which still has to return S_OK. The error
  // appears only when a start mode is picked.
  fake.adapters.clear();
  Scan();
  EXPECT_EQ(shell.PickStartupMode(), ShellErrorNoUsableDevice);
}

TEST_F(StartSettingsTest, PresentParametersFollowTheLiveMode) {
  Scan();
  ASSERT_EQ(shell.PickStartupMode(), S_OK);
  // The windowed back buffer takes its size from these bounds, not from the chosen display mode,
  // which is the desktop's 1024x768.
  shell.clientBounds = {0, 0, 640, 480};
  shell.windowed = shell.settings.windowed = true;
  shell.FillPresentParameters();
  // This has to be a copy, because the second fill below writes into the same structure.
  const D3DPRESENT_PARAMETERS windowedParams = shell.presentParams;
  EXPECT_EQ(windowedParams.BackBufferWidth, 640u);
  EXPECT_EQ(windowedParams.BackBufferHeight, 480u);
  EXPECT_EQ(windowedParams.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(windowedParams.BackBufferCount, 1u);
  EXPECT_EQ(windowedParams.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_TRUE(windowedParams.Windowed);
  EXPECT_TRUE(windowedParams.EnableAutoDepthStencil);
  EXPECT_EQ(windowedParams.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_EQ(windowedParams.Flags, D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL);
  EXPECT_EQ(windowedParams.FullScreen_RefreshRateInHz, 0u);
  EXPECT_EQ(windowedParams.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);

  // Only the flags change and nothing is picked again, so the 60 Hz expected below comes from the
  // full-screen choice that the startup pick left beside the windowed one.
  shell.windowed = shell.settings.windowed = false;
  shell.FillPresentParameters();
  EXPECT_EQ(shell.presentParams.BackBufferWidth, 640u);
  EXPECT_EQ(shell.presentParams.BackBufferHeight, 480u);
  EXPECT_EQ(shell.presentParams.FullScreen_RefreshRateInHz, 60u);
  EXPECT_FALSE(shell.presentParams.Windowed);
  EXPECT_EQ(shell.presentParams.PresentationInterval, D3DPRESENT_INTERVAL_DEFAULT);
}

TEST_F(StartSettingsTest, WithoutADepthBufferWishNoneIsAskedFor) {
  // This overrides the wish set in SetUp and comes before the scan. Without a depth buffer the
  // discard flag must vanish too, leaving the flags at zero.
  shell.catalog.wantsDepthBuffer = false;
  Scan();
  ASSERT_EQ(shell.PickStartupMode(), S_OK);
  shell.FillPresentParameters();
  EXPECT_FALSE(shell.presentParams.EnableAutoDepthStencil);
  EXPECT_EQ(shell.presentParams.Flags, 0u);
  EXPECT_EQ(shell.presentParams.AutoDepthStencilFormat, D3DFMT_UNKNOWN);
}

}  // namespace
