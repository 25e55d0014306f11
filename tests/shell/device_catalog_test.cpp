// The device catalogue over a Direct3D object whose answers each test sets:
// list orders, the mode sort, the minimums and the option lists.
#include "shell/device_catalog.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/shell/fake_direct3d.h"

namespace {

using shell_test::FakeAdapter;
using shell_test::FakeDirect3D;
using shell_test::HardwareDevice;
using shell_test::ReferenceDevice;

// Each test shapes a fake Direct3D object through its adapters, caps and accept callbacks, runs
// ScanAdapters and compares the resulting records with literal lists. Those records nest: adapters
// hold devices, devices hold format combos, and each combo holds its own lists of depth formats,
// multisample types, vertex processing kinds and present intervals. Minimums and callbacks have to
// be set before the scan, since it is the scan that reads them. An entry left without a usable
// choice is dropped, and that can carry up to the adapter. Tests that loop over caps build a new
// fake and catalogue for each case, so no result carries over.
FakeAdapter OneHardwareAdapter() {
  FakeAdapter adapter;
  adapter.modes = {{640, 480, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8}};
  adapter.deviceTypes = {HardwareDevice()};
  return adapter;
}

// GrowList does not carry its element type, so the caller names it, and it must be the type the
// list was filled with. The order is kept, which lets a plain vector comparison check the order as
// well.
template <typename T>
std::vector<T> Values(const GrowList& list) {
  std::vector<T> values;
  for (UINT i = 0; i < list.Size(); ++i) values.push_back(ValueAt<T>(list, i));
  return values;
}

using ComboKey = std::tuple<D3DFORMAT, D3DFORMAT, bool>;  // adapter format, back buffer, windowed

// Reduces each combo to the three fields the tests compare, in list order, so a combo that is
// missing, extra or out of place makes the comparison fail.
std::vector<ComboKey> CombosOf(const DeviceRecord& device) {
  std::vector<ComboKey> keys;
  for (UINT i = 0; i < device.combos.Size(); ++i) {
    const FormatCombo* combo = device.Combo(i);
    keys.emplace_back(combo->adapterFormat, combo->backBufferFormat, combo->windowed);
  }
  return keys;
}

class DeviceCatalogTest : public ::testing::Test {
 protected:
  // One adapter with one hardware device and two 32-bit modes is enough for a scan to succeed;
  // tests change it before they scan.
  void SetUp() override { fake.adapters = {OneHardwareAdapter()}; }

  // Scans and returns the first device of the first adapter.
  const DeviceRecord& ScanFirstDevice() {
    Scan();
    EXPECT_GE(catalog.AdapterCount(), 1u);
    EXPECT_GE(catalog.Adapter(0)->devices.Size(), 1u);
    return *catalog.Adapter(0)->Device(0);
  }
  // ASSERT_EQ can only be used in a function returning void, so the scan is kept apart from
  // ScanFirstDevice, which returns a reference.
  void Scan() {
    catalog.direct3d = &fake;
    ASSERT_EQ(catalog.ScanAdapters(), S_OK);
  }

  FakeDirect3D fake;
  DeviceCatalog catalog;
};

// Scan is not used here because it would set direct3d; left unset, the scan has to fail.
TEST_F(DeviceCatalogTest, NeedsADirect3DObject) { EXPECT_EQ(catalog.ScanAdapters(), E_FAIL); }

TEST_F(DeviceCatalogTest, StartsWithTheMinimumsAndTheAllowedAdapterFormatsInOrder) {
  EXPECT_EQ(catalog.minWidth, 640u);
  EXPECT_EQ(catalog.minHeight, 480u);
  EXPECT_EQ(catalog.minColourBits, 5u);
  EXPECT_EQ(catalog.minAlphaBits, 0u);
  EXPECT_EQ(catalog.minDepthBits, 15u);
  EXPECT_EQ(catalog.minStencilBits, 0u);
  EXPECT_FALSE(catalog.wantsDepthBuffer);
  // The minimums are read before any scan, while the list of allowed formats is read after one.
  Scan();
  EXPECT_EQ(Values<D3DFORMAT>(catalog.allowedAdapterFormats),
            (std::vector<D3DFORMAT>{D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_A2R10G10B10}));
}

// 320x240 falls under both minimums, and 640x400 goes because 400 is below 480 although its width
// passes. Format ranks before rate: at 800x600 the X8R8G8B8 mode at 85 Hz comes before the R5G6B5
// mode at 60 Hz, as the enum values are 22 and 23.
TEST_F(DeviceCatalogTest, SortsModesByWidthHeightFormatThenRateAndDropsSmallOnes) {
  fake.adapters[0].modes = {{1024, 768, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_R5G6B5},
                            {320, 240, 60, D3DFMT_X8R8G8B8},  {800, 600, 85, D3DFMT_X8R8G8B8},
                            {640, 400, 70, D3DFMT_X8R8G8B8},  {800, 600, 60, D3DFMT_X8R8G8B8},
                            {640, 480, 60, D3DFMT_R5G6B5}};
  Scan();
  const std::vector<D3DDISPLAYMODE> modes = Values<D3DDISPLAYMODE>(catalog.Adapter(0)->displayModes);
  const std::vector<D3DDISPLAYMODE> expected = {{640, 480, 60, D3DFMT_R5G6B5},
                                                {800, 600, 60, D3DFMT_X8R8G8B8},
                                                {800, 600, 85, D3DFMT_X8R8G8B8},
                                                {800, 600, 60, D3DFMT_R5G6B5},
                                                {1024, 768, 60, D3DFMT_X8R8G8B8}};
  ASSERT_EQ(modes.size(), expected.size());
  // D3DDISPLAYMODE has no equality operator, so a comparison result of 0 stands for equal.
  for (size_t i = 0; i < modes.size(); ++i) EXPECT_EQ(CompareDisplayModes(modes[i], expected[i]), 0) << "mode " << i;
}

// R5G6B5 counts as 5 colour bits, which passes the default minimum of 5 but not 8, so the added
// mode is dropped and the adapter's own two remain.
TEST_F(DeviceCatalogTest, ARaisedColourMinimumDropsSixteenBitModes) {
  fake.adapters[0].modes.push_back({800, 600, 60, D3DFMT_R5G6B5});
  catalog.minColourBits = 8;
  Scan();
  const std::vector<D3DDISPLAYMODE> modes = Values<D3DDISPLAYMODE>(catalog.Adapter(0)->displayModes);
  ASSERT_EQ(modes.size(), 2u);
  for (const D3DDISPLAYMODE& mode : modes) EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
}

TEST(CompareDisplayModes, OrdersFieldByFieldWithTheFormatSigned) {
  const D3DDISPLAYMODE base{800, 600, 60, D3DFMT_X8R8G8B8};
  struct Case {
    D3DDISPLAYMODE other;
    int sign;
  };
  // Most cases set two fields against each other to show which decides: 640x1200 sorts before
  // 800x600 because width comes first, and 800x768 at 50 Hz sorts after 800x600 at 60 Hz because
  // height comes before rate. The format 0x80000000 is negative as a signed number and so sorts
  // before X8R8G8B8; compared unsigned it would sort after.
  const Case cases[] = {
      {{800, 600, 60, D3DFMT_X8R8G8B8}, 0},  {{1024, 480, 60, D3DFMT_X8R8G8B8}, 1},
      {{800, 768, 50, D3DFMT_X8R8G8B8}, 1},  {{800, 600, 50, D3DFMT_R5G6B5}, 1},
      {{800, 600, 85, D3DFMT_X8R8G8B8}, 1},  {{640, 1200, 85, D3DFMT_X8R8G8B8}, -1},
      {{800, 600, 85, D3DFMT_A8R8G8B8}, -1}, {{800, 600, 85, static_cast<D3DFORMAT>(0x80000000u)}, -1}};
  for (const Case& c : cases) {
    const int order = CompareDisplayModes(c.other, base);
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before the check.
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.other.Width << "x" << c.other.Height << " " << c.other.Format;
  }
}

TEST_F(DeviceCatalogTest, TriesAdapterFormatsWithKeptModesInTheOrderFirstMet) {
  // The X1R5G5B5 mode is below the minimum size, so that format yields no combo even though the
  // callback would accept it. R5G6B5 is listed first by the adapter yet comes out after X8R8G8B8.
  fake.adapters[0].modes = {
      {640, 480, 60, D3DFMT_R5G6B5}, {640, 480, 60, D3DFMT_X8R8G8B8}, {320, 240, 60, D3DFMT_X1R5G5B5}};
  // The windowed argument is ignored here, so the missing windowed R5G6B5 combo is not due to this
  // callback.
  fake.acceptsCombo = [](D3DFORMAT adapterFormat, D3DFORMAT backBuffer, bool) {
    return backBuffer == adapterFormat || (adapterFormat == D3DFMT_X8R8G8B8 && backBuffer == D3DFMT_A8R8G8B8);
  };
  const DeviceRecord& device = ScanFirstDevice();
  // Full screen before windowed; a window only on the desktop's format.
  const std::vector<ComboKey> expected = {{D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, false},
                                          {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, true},
                                          {D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false},
                                          {D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true},
                                          {D3DFMT_R5G6B5, D3DFMT_R5G6B5, false}};
  EXPECT_EQ(CombosOf(device), expected);
}

TEST_F(DeviceCatalogTest, AnAlphaMinimumLimitsTheBackBufferFormats) {
  // The formats that stay have 8, 2 and 1 alpha bits; those without alpha, such as X8R8G8B8, fall
  // below the minimum of 1.
  catalog.minAlphaBits = 1;
  // Refusing windowed combos leaves one entry per back buffer format, which keeps the expected
  // list short.
  fake.acceptsCombo = [](D3DFORMAT, D3DFORMAT, bool windowed) { return !windowed; };
  const DeviceRecord& device = ScanFirstDevice();
  const std::vector<ComboKey> expected = {{D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, false},
                                          {D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10, false},
                                          {D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5, false}};
  EXPECT_EQ(CombosOf(device), expected);
}

TEST_F(DeviceCatalogTest, KeepsDeviceTypesInOrderAndDropsAdaptersWithoutThem) {
  // The reference device is given first on purpose: the catalogue must still list the hardware
  // device ahead of it.
  fake.adapters[0].deviceTypes = {ReferenceDevice(), HardwareDevice()};
  FakeAdapter tooSmall = OneHardwareAdapter();
  tooSmall.modes = {{320, 240, 60, D3DFMT_X8R8G8B8}};
  FakeAdapter noDevice = OneHardwareAdapter();
  noDevice.deviceTypes.clear();
  fake.adapters.push_back(tooSmall);
  fake.adapters.push_back(noDevice);
  fake.adapters.push_back(OneHardwareAdapter());
  Scan();
  ASSERT_EQ(catalog.AdapterCount(), 2u);
  EXPECT_EQ(catalog.Adapter(0)->ordinal, 0u);
  // The ordinal is Direct3D's adapter number, not the position in the list. Adapters 1 and 2 are
  // dropped, so position 1 holds ordinal 3, and code that talks to Direct3D has to use the
  // ordinal.
  EXPECT_EQ(catalog.Adapter(1)->ordinal, 3u);
  EXPECT_STREQ(catalog.Adapter(0)->identifier.Description, "Fake adapter");
  const AdapterRecord& first = *catalog.Adapter(0);
  ASSERT_EQ(first.devices.Size(), 2u);
  EXPECT_EQ(first.Device(0)->deviceType, D3DDEVTYPE_HAL);
  EXPECT_EQ(first.Device(1)->deviceType, D3DDEVTYPE_REF);
  EXPECT_EQ(first.Device(1)->adapterOrdinal, 0u);
  EXPECT_EQ(first.Device(1)->Combo(0)->deviceType, D3DDEVTYPE_REF);
}

TEST_F(DeviceCatalogTest, ListsVertexProcessingKindsFromTheCaps) {
  struct Case {
    DWORD devCaps;
    bool refusePure;
    std::vector<VertexProcessingKind> expected;
  };
  // The pure device bit counts only together with hardware transform and light; alone it leaves
  // software processing. The last two cases have the same caps and differ in the callback, which
  // removes the pure kind and leaves the others in order.
  const Case cases[] = {
      {0, false, {VertexProcessingSoftware}},
      {D3DDEVCAPS_PUREDEVICE, false, {VertexProcessingSoftware}},
      {D3DDEVCAPS_HWTRANSFORMANDLIGHT, false, {VertexProcessingHardware, VertexProcessingSoftware}},
      {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
       false,
       {VertexProcessingPure, VertexProcessingHardware, VertexProcessingSoftware}},
      {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
       true,
       {VertexProcessingHardware, VertexProcessingSoftware}},
  };
  for (const Case& c : cases) {
    FakeDirect3D direct3d;
    direct3d.adapters = {OneHardwareAdapter()};
    direct3d.adapters[0].deviceTypes[0].caps.DevCaps = c.devCaps;
    DeviceCatalog scanned;
    scanned.direct3d = &direct3d;
    if (c.refusePure) {
      scanned.acceptCallback = [](const D3DCAPS9&, VertexProcessingKind kind, D3DFORMAT) {
        return kind != VertexProcessingPure;
      };
    }
    ASSERT_EQ(scanned.ScanAdapters(), S_OK);
    const DeviceRecord& device = *scanned.Adapter(0)->Device(0);
    // The kinds are stored per combo, so every combo of the device is checked.
    for (UINT i = 0; i < device.combos.Size(); ++i) {
      EXPECT_EQ(Values<VertexProcessingKind>(device.Combo(i)->vertexProcessingKinds), c.expected)
          << "DevCaps " << std::hex << c.devCaps;
    }
  }
}

// Without a vertex processing kind no combo is kept, without combos no device, and without devices
// no adapter, so the scan succeeds with an empty catalogue.
TEST_F(DeviceCatalogTest, ACallbackRefusingEveryKindLeavesNothing) {
  catalog.acceptCallback = [](const D3DCAPS9&, VertexProcessingKind, D3DFORMAT) { return false; };
  Scan();
  EXPECT_EQ(catalog.AdapterCount(), 0u);
}

TEST_F(DeviceCatalogTest, AWindowNeverWaitsForSeveralRefreshes) {
  struct Case {
    DWORD capsIntervals;
    std::vector<DWORD> fullscreen;
    std::vector<DWORD> windowed;
  };
  const DWORD all = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_TWO |
                    D3DPRESENT_INTERVAL_THREE | D3DPRESENT_INTERVAL_FOUR;
  // D3DPRESENT_INTERVAL_DEFAULT is 0 and cannot appear as a bit in the caps, so it is expected
  // even with caps of 0. The order is the catalogue's own, with immediate first, and does not
  // follow the order in which the caps are combined. With TWO and ONE in the caps, a window keeps
  // DEFAULT and ONE.
  const Case cases[] = {
      {all,
       {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_TWO,
        D3DPRESENT_INTERVAL_THREE, D3DPRESENT_INTERVAL_FOUR},
       {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE}},
      {0, {D3DPRESENT_INTERVAL_DEFAULT}, {D3DPRESENT_INTERVAL_DEFAULT}},
      {D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_ONE,
       {D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_TWO},
       {D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE}},
  };
  for (const Case& c : cases) {
    FakeDirect3D direct3d;
    direct3d.adapters = {OneHardwareAdapter()};
    direct3d.adapters[0].deviceTypes[0].caps.PresentationIntervals = c.capsIntervals;
    DeviceCatalog scanned;
    scanned.direct3d = &direct3d;
    ASSERT_EQ(scanned.ScanAdapters(), S_OK);
    const DeviceRecord& device = *scanned.Adapter(0)->Device(0);
    // Without this the loop below could pass by checking nothing.
    ASSERT_GT(device.combos.Size(), 0u);
    for (UINT i = 0; i < device.combos.Size(); ++i) {
      const FormatCombo& combo = *device.Combo(i);
      EXPECT_EQ(Values<DWORD>(combo.presentIntervals), combo.windowed ? c.windowed : c.fullscreen)
          << "caps " << std::hex << c.capsIntervals << " windowed " << combo.windowed;
    }
  }
}

TEST_F(DeviceCatalogTest, ListsDepthFormatsInOrderOnlyWhenWanted) {
  // The two callbacks refuse at different stages: D32 is not accepted as a depth format at all,
  // while D24X4S4 is accepted but does not match the back buffer. Both have to be missing from the
  // list.
  fake.acceptsDepthFormat = [](D3DFORMAT depth) { return depth != D3DFMT_D32; };
  fake.depthMatches = [](D3DFORMAT, D3DFORMAT depth) { return depth != D3DFMT_D24X4S4; };
  EXPECT_EQ(Values<D3DFORMAT>(ScanFirstDevice().Combo(0)->depthFormats).size(), 0u);

  // A second catalogue on the same fake shows that wantsDepthBuffer alone makes the difference.
  DeviceCatalog wanting;
  wanting.direct3d = &fake;
  wanting.wantsDepthBuffer = true;
  ASSERT_EQ(wanting.ScanAdapters(), S_OK);
  EXPECT_EQ(Values<D3DFORMAT>(wanting.Adapter(0)->Device(0)->Combo(0)->depthFormats),
            (std::vector<D3DFORMAT>{D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D24S8}));
}

// Both minimums must hold at once: D15S1 has stencil but only 15 depth bits, while D16, D24X8 and
// D32 have the depth but no stencil.
TEST_F(DeviceCatalogTest, DepthMinimumsFilterTheCandidates) {
  catalog.wantsDepthBuffer = true;
  catalog.minDepthBits = 16;
  catalog.minStencilBits = 1;
  EXPECT_EQ(Values<D3DFORMAT>(ScanFirstDevice().Combo(0)->depthFormats),
            (std::vector<D3DFORMAT>{D3DFMT_D24S8, D3DFMT_D24X4S4}));
}

TEST_F(DeviceCatalogTest, ACombinationWithoutADepthFormatIsLeftOutWhenOneIsWanted) {
  catalog.wantsDepthBuffer = true;
  // No depth format matches A8R8G8B8, so combos with that back buffer must vanish while the others
  // stay.
  fake.depthMatches = [](D3DFORMAT backBuffer, D3DFORMAT) { return backBuffer != D3DFMT_A8R8G8B8; };
  const std::vector<ComboKey> combos = CombosOf(ScanFirstDevice());
  ASSERT_FALSE(combos.empty()) << "the formats with a depth format stay";
  for (const ComboKey& key : combos) EXPECT_NE(std::get<1>(key), D3DFMT_A8R8G8B8);
}

TEST_F(DeviceCatalogTest, ListsMultisampleTypesWithQualitiesAndDepthConflicts) {
  catalog.wantsDepthBuffer = true;
  fake.acceptsDepthFormat = [](D3DFORMAT depth) { return depth == D3DFMT_D16 || depth == D3DFMT_D24S8; };
  // A negative answer means the type is refused, and zero or more is the number of quality levels.
  // Four samples with 0 levels is therefore still listed. Two samples work on the back buffer with
  // 3 levels but not on D16, so the type stays in the list and the pair is recorded as a conflict.
  fake.multisampleQualities = [](D3DFORMAT surface, D3DMULTISAMPLE_TYPE type) {
    if (type == D3DMULTISAMPLE_NONE) return 1;
    if (type == D3DMULTISAMPLE_2_SAMPLES) return surface == D3DFMT_D16 ? -1 : 3;
    if (type == D3DMULTISAMPLE_4_SAMPLES) return 0;
    return -1;
  };
  const FormatCombo& combo = *ScanFirstDevice().Combo(0);
  EXPECT_EQ(
      Values<D3DMULTISAMPLE_TYPE>(combo.multisampleTypes),
      (std::vector<D3DMULTISAMPLE_TYPE>{D3DMULTISAMPLE_NONE, D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES}));
  // This list runs parallel to the types above: 1 belongs to no multisampling, 3 to two samples
  // and 0 to four.
  EXPECT_EQ(Values<DWORD>(combo.multisampleQualities), (std::vector<DWORD>{1, 3, 0}));
  const std::vector<DepthMultisampleConflict> conflicts = Values<DepthMultisampleConflict>(combo.conflicts);
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(conflicts[0].depthFormat, D3DFMT_D16);
  EXPECT_EQ(conflicts[0].multisampleType, D3DMULTISAMPLE_2_SAMPLES);
}

TEST(FormatBits, GivesEachTableEntryAndZeroForOthers) {
  struct Case {
    D3DFORMAT format;
    UINT colour, alpha, depth, stencil;
  };
  // Colour bits are those of the narrowest channel: R5G6B5 gives 5 and R3G3B2 gives 2. Padding
  // marked X counts for nothing, so X8R8G8B8 has 0 alpha bits. The last three formats are outside
  // the tables, so even A8 reports no alpha and D16_LOCKABLE no depth.
  const Case cases[] = {
      {D3DFMT_R8G8B8, 8, 0, 0, 0},   {D3DFMT_A8R8G8B8, 8, 8, 0, 0},     {D3DFMT_X8R8G8B8, 8, 0, 0, 0},
      {D3DFMT_R5G6B5, 5, 0, 0, 0},   {D3DFMT_X1R5G5B5, 5, 0, 0, 0},     {D3DFMT_A1R5G5B5, 5, 1, 0, 0},
      {D3DFMT_A4R4G4B4, 4, 4, 0, 0}, {D3DFMT_X4R4G4B4, 4, 0, 0, 0},     {D3DFMT_R3G3B2, 2, 0, 0, 0},
      {D3DFMT_A8R3G3B2, 2, 8, 0, 0}, {D3DFMT_A2B10G10R10, 10, 2, 0, 0}, {D3DFMT_A2R10G10B10, 10, 2, 0, 0},
      {D3DFMT_D32, 0, 0, 32, 0},     {D3DFMT_D15S1, 0, 0, 15, 1},       {D3DFMT_D24S8, 0, 0, 24, 8},
      {D3DFMT_D24X8, 0, 0, 24, 0},   {D3DFMT_D24X4S4, 0, 0, 24, 4},     {D3DFMT_D16, 0, 0, 16, 0},
      {D3DFMT_A8, 0, 0, 0, 0},       {D3DFMT_D16_LOCKABLE, 0, 0, 0, 0}, {D3DFMT_UNKNOWN, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatColourBits(c.format), c.colour) << c.format;
    EXPECT_EQ(FormatAlphaBits(c.format), c.alpha) << c.format;
    EXPECT_EQ(FormatDepthBits(c.format), c.depth) << c.format;
    EXPECT_EQ(FormatStencilBits(c.format), c.stencil) << c.format;
  }
}

}  // namespace
