// The names the display-settings dialog shows, with the text of each
// table's last row for values it does not list.
#include "shell/settings_dialog_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes known values and at least one unlisted value to each lookup function and compares the
// text. The known names are the identifiers of the Direct3D constants, or short labels for the
// vertex processing kinds. Unlisted values must still give readable text, because the dialog puts
// these strings straight into its lists.
TEST(SettingsDialogNames, DeviceTypes) {
  EXPECT_STREQ(DeviceTypeName(D3DDEVTYPE_HAL), "D3DDEVTYPE_HAL");
  EXPECT_STREQ(DeviceTypeName(D3DDEVTYPE_REF), "D3DDEVTYPE_REF");
  EXPECT_STREQ(DeviceTypeName(D3DDEVTYPE_SW), "D3DDEVTYPE_SW");
  EXPECT_STREQ(DeviceTypeName(static_cast<D3DDEVTYPE>(9)), "Unknown devType");
}

TEST(SettingsDialogNames, MultisampleTypesNameTheirSampleCount) {
  EXPECT_STREQ(MultisampleTypeName(D3DMULTISAMPLE_NONE), "D3DMULTISAMPLE_NONE");
  EXPECT_STREQ(MultisampleTypeName(static_cast<D3DMULTISAMPLE_TYPE>(1)), "D3DMULTISAMPLE_NONMASKABLE");
  // Covers the fifteen counts from 2 to 16, building each expected name from its number; 5 gives
  // D3DMULTISAMPLE_5_SAMPLES.
  for (UINT count = 2; count <= 16; ++count) {
    const std::string expected = "D3DMULTISAMPLE_" + std::to_string(count) + "_SAMPLES";
    // The expected side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(MultisampleTypeName(static_cast<D3DMULTISAMPLE_TYPE>(count)), expected);
  }
  // The first value past the sixteen-sample type, which checks the upper end of the table.
  EXPECT_STREQ(MultisampleTypeName(static_cast<D3DMULTISAMPLE_TYPE>(17)), "Unknown Multisample Type");
}

TEST(SettingsDialogNames, VertexProcessingKinds) {
  EXPECT_STREQ(VertexProcessingName(VertexProcessingSoftware), "SOFTWARE_VP");
  EXPECT_STREQ(VertexProcessingName(VertexProcessingHardware), "HARDWARE_VP");
  EXPECT_STREQ(VertexProcessingName(VertexProcessingPure), "PURE_HARDWARE_VP");
  // The value 1 belongs to none of the three named kinds, so it has to reach the last row.
  EXPECT_STREQ(VertexProcessingName(static_cast<VertexProcessingKind>(1)), "Unknown VertexProcessingType");
}

TEST(SettingsDialogNames, PresentIntervals) {
  EXPECT_STREQ(PresentIntervalName(D3DPRESENT_INTERVAL_DEFAULT), "D3DPRESENT_INTERVAL_DEFAULT");
  EXPECT_STREQ(PresentIntervalName(D3DPRESENT_INTERVAL_ONE), "D3DPRESENT_INTERVAL_ONE");
  EXPECT_STREQ(PresentIntervalName(D3DPRESENT_INTERVAL_TWO), "D3DPRESENT_INTERVAL_TWO");
  EXPECT_STREQ(PresentIntervalName(D3DPRESENT_INTERVAL_THREE), "D3DPRESENT_INTERVAL_THREE");
  EXPECT_STREQ(PresentIntervalName(D3DPRESENT_INTERVAL_FOUR), "D3DPRESENT_INTERVAL_FOUR");
  EXPECT_STREQ(PresentIntervalName(D3DPRESENT_INTERVAL_IMMEDIATE), "D3DPRESENT_INTERVAL_IMMEDIATE");
  // The numbered intervals are single bits, so 3 is ONE and TWO combined and not THREE, whose
  // value is 4.
  EXPECT_STREQ(PresentIntervalName(3), "Unknown PresentInterval");
}

TEST(SettingsDialogNames, FormatsByTheirDirect3DNames) {
  // The rows sample the table instead of covering it. D3DFMT_D32F_LOCKABLE is a real format that
  // the table does not list, so it gets the same text as the made-up 12345.
  const struct {
    D3DFORMAT format;
    const char* name;
  } cases[] = {{D3DFMT_UNKNOWN, "D3DFMT_UNKNOWN"},
               {D3DFMT_X8R8G8B8, "D3DFMT_X8R8G8B8"},
               {D3DFMT_R5G6B5, "D3DFMT_R5G6B5"},
               {D3DFMT_A2R10G10B10, "D3DFMT_A2R10G10B10"},
               {D3DFMT_D16, "D3DFMT_D16"},
               {D3DFMT_D24S8, "D3DFMT_D24S8"},
               {D3DFMT_CxV8U8, "D3DFMT_CxV8U8"},
               {D3DFMT_MULTI2_ARGB8, "D3DFMT_MULTI2_ARGB8"},
               {D3DFMT_UYVY, "D3DFMT_UYVY"},
               {D3DFMT_DXT5, "D3DFMT_DXT5"},
               {D3DFMT_D32F_LOCKABLE, "Unknown format"},
               {static_cast<D3DFORMAT>(12345), "Unknown format"}};
  // Printing the format on failure shows which row was wrong, since the loop runs every row
  // through the same line.
  for (const auto& c : cases) EXPECT_STREQ(FormatName(c.format), c.name) << c.format;
}

}  // namespace
