// Opening a device when creation fails, over a test-controlled Direct3D
// object: the fall-back to a windowed reference device and its limits.
#include <gtest/gtest.h>

#include "tests/shell/fake_direct3d.h"
#include "tests/shell/recording_shell.h"

namespace {

using shell_test::CountBoxes;
using shell_test::FakeAdapter;
using shell_test::FakeDirect3D;
using shell_test::FreshProcessState;
using shell_test::HardwareDevice;
using shell_test::RecordingShell;
using shell_test::ReferenceDevice;

// Drives the shell through scanning, choosing and opening with a Direct3D object whose device
// creation always fails. Each test edits the adapter's device types before calling Open, then
// reads three traces: the device types tried, the parameters passed with them, and the message
// boxes captured from stderr. The state left in the shell shows whether it moved to the reference
// device.
class OpenDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeAdapter adapter;
    adapter.modes = {{640, 480, 60, D3DFMT_X8R8G8B8}};
    adapter.deviceTypes = {HardwareDevice(), ReferenceDevice()};
    fake.adapters = {adapter};
    // The two codes differ so that the result of Open tells which attempt it came from: E_FAIL for
    // hardware, D3DERR_NOTAVAILABLE for reference.
    fake.createDeviceResult = [](D3DDEVTYPE type) { return type == D3DDEVTYPE_HAL ? E_FAIL : D3DERR_NOTAVAILABLE; };
  }
  // Picks the start settings and opens the device, capturing the boxes shown.
  HRESULT Open() {
    // The order matters: the scan needs the Direct3D object, the choice needs the scanned
    // catalogue, and opening needs the choice.
    shell.UseDirect3D(&fake);
    EXPECT_EQ(shell.catalog.ScanAdapters(), S_OK);
    EXPECT_EQ(shell.PickStartupMode(), S_OK);
    ::testing::internal::CaptureStderr();
    const HRESULT result = shell.OpenDevice();
    boxes = ::testing::internal::GetCapturedStderr();
    return result;
  }

  FakeDirect3D fake;
  // Declared before the shell, so it is built first and destroyed after it.
  FreshProcessState fresh;
  RecordingShell shell;
  std::string boxes;
};

TEST_F(OpenDeviceTest, AFailedHardwareDeviceFallsBackOnceToAWindowedReferenceDevice) {
  // Starting in full screen makes the change to a window visible between the first and second
  // attempt.
  shell.startFullscreen = true;
  EXPECT_EQ(Open(), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(fake.createdTypes, (std::vector<D3DDEVTYPE>{D3DDEVTYPE_HAL, D3DDEVTYPE_REF}));
  EXPECT_FALSE(fake.createdWith[0].Windowed);
  EXPECT_TRUE(fake.createdWith[1].Windowed);
  EXPECT_TRUE(shell.windowed);
  EXPECT_TRUE(shell.settings.windowed);
  EXPECT_EQ(shell.settings.windowedChoice.device->deviceType, D3DDEVTYPE_REF);
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 1);
  EXPECT_NE(boxes.find("Generic application error. Enable\ndebug output for detailed information.\n\n"
                       "Switching to the reference rasterizer,"),
            std::string::npos);
  // The second attempt failed too, so no device is kept and the game's objects are never created.
  EXPECT_EQ(shell.device, nullptr);
  EXPECT_EQ(shell.Count("CreateDeviceObjects"), 0);
}

TEST_F(OpenDeviceTest, NoReferenceDeviceMeansNoFallBack) {
  fake.adapters[0].deviceTypes = {HardwareDevice()};
  EXPECT_EQ(Open(), E_FAIL);
  EXPECT_EQ(fake.createdTypes, (std::vector<D3DDEVTYPE>{D3DDEVTYPE_HAL}));
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 0);
}

TEST_F(OpenDeviceTest, AFailedReferenceDeviceDoesNotFallBack) {
  fake.adapters[0].deviceTypes = {ReferenceDevice()};
  // The first attempt already uses the reference type, so there is nothing left to switch to.
  EXPECT_EQ(Open(), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(fake.createdTypes, (std::vector<D3DDEVTYPE>{D3DDEVTYPE_REF}));
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 0);
}

TEST_F(OpenDeviceTest, AReducedReferenceDeviceWarnsAndStillTries) {
  shell_test::FakeDeviceType reduced = ReferenceDevice();
  // This capability bit is what marks a reference device that renders nothing.
  reduced.caps.PrimitiveMiscCaps = D3DPMISCCAPS_NULLREFERENCE;
  fake.adapters[0].deviceTypes = {reduced};
  EXPECT_EQ(Open(), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(fake.createdTypes.size(), 1u);
  EXPECT_EQ(CountBoxes(boxes, "Shell test"), 1);
  EXPECT_NE(boxes.find("Warning: Nothing will be rendered."), std::string::npos);
}

TEST_F(OpenDeviceTest, CreatesWithTheFlagsOfTheChosenVertexProcessing) {
  fake.adapters[0].deviceTypes = {HardwareDevice()};
  Open();
  ASSERT_EQ(fake.createdWith.size(), 1u);
  EXPECT_EQ(shell.settings.CurrentVertexProcessing(), VertexProcessingPure);
  // Pure processing is the hardware value with one more bit: 0x40 + 0x10 = 0x50.
  EXPECT_EQ(BehaviorFlagsFor(VertexProcessingPure), 0x50u);
  EXPECT_EQ(BehaviorFlagsFor(VertexProcessingHardware), 0x40u);
  EXPECT_EQ(BehaviorFlagsFor(VertexProcessingSoftware), 0x20u);
  // A value that matches none of the three kinds gives no flags at all.
  EXPECT_EQ(BehaviorFlagsFor(static_cast<VertexProcessingKind>(1)), 0u);
}

}  // namespace
