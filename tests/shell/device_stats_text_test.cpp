// The device text: device type, vertex-processing words and, on hardware,
// the adapter's description cut to fit.
#include "shell/device_stats_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/bounded_append.h"

namespace {

// Checks the one-line text built from a device type, creation flags and an adapter description,
// and the bounded append. StatsText starts from a buffer full of 'x', so a result compares equal
// only if the builder writes its own terminator right after the text.
std::string StatsText(D3DDEVTYPE type, DWORD flags, const char* description) {
  char text[DeviceStatsTextBytes];
  std::memset(text, 'x', sizeof text);
  BuildDeviceStatsText(text, type, flags, description);
  return text;
}

TEST(DeviceStatsText, NamesTypeVertexProcessingAndTheHardwareAdapter) {
  const DWORD pure = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
  struct Case {
    D3DDEVTYPE type;
    DWORD flags;
    const char* expected;
  };
  const Case cases[] = {
      {D3DDEVTYPE_HAL, pure, "HAL (pure hw vp): Test adapter"},
      {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, "HAL (hw vp): Test adapter"},
      {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING, "HAL (sw vp): Test adapter"},
      {D3DDEVTYPE_REF, pure, "REF (simulated pure hw vp)"},
      {D3DDEVTYPE_REF, D3DCREATE_HARDWARE_VERTEXPROCESSING, "REF (simulated hw vp)"},
      {D3DDEVTYPE_SW, D3DCREATE_SOFTWARE_VERTEXPROCESSING, "SW (sw vp)"},
  };
  // Every row passes the description, so the REF and SW rows also prove that it is left out for
  // them.
  for (const Case& c : cases) EXPECT_EQ(StatsText(c.type, c.flags, "Test adapter"), c.expected);
}

TEST(DeviceStatsText, ALongDescriptionIsCutAtEightyNineCharacters) {
  const std::string description(600, 'd');
  const std::string text = StatsText(D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, description.c_str());
  // The prefix "HAL (hw vp): " takes 13 characters, which leaves room for 76 of the 600 d's.
  EXPECT_EQ(text.size(), 89u);
  EXPECT_EQ(text.rfind("HAL (hw vp): ddd", 0), 0u);
}

TEST(AppendBounded, KeepsTheTerminatorWithinTheBuffer) {
  char text[8] = "abc";
  // Seven characters and the terminator fill the eight bytes: "abc" gains "defg" and "hij" is
  // dropped.
  AppendBounded(text, sizeof text, "defghij");
  EXPECT_STREQ(text, "abcdefg");
  AppendBounded(text, sizeof text, "k");
  EXPECT_STREQ(text, "abcdefg");
}

}  // namespace
