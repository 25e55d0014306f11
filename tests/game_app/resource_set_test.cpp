// The resource set compiled into the program: the 28 sounds under the names
// the game loads them by, the 32 by 32 icon, the accelerators and the
// display-settings dialog with its 29 controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <sstream>
#include <string>

#include "world/media_tables.h"

namespace {

// The resource's bytes; empty when it is not there.
std::string ResourceBytes(LPCSTR name, LPCSTR type) {
  HRSRC resource = FindResourceA(nullptr, name, type);
  if (resource == nullptr) return {};
  const void* data = LockResource(LoadResource(nullptr, resource));
  return data == nullptr ? std::string{} : std::string(static_cast<const char*>(data), SizeofResource(nullptr, resource));
}

std::uint32_t U32At(const std::string& bytes, size_t offset) {
  std::uint32_t value = 0;
  if (bytes.size() >= offset + 4) std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(ResourceSetTest, EverySoundSlotHasAWaveResourceOfItsName) {
  for (const char* name : SoundResourceNames) {
    const std::string wave = ResourceBytes(name, "WAVE");
    ASSERT_GT(wave.size(), 44u) << name;
    EXPECT_EQ(wave.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(wave.substr(8, 4), "WAVE") << name;
  }
}

TEST(ResourceSetTest, TheIconIsThirtyTwoByThirtyTwo) {
  const std::string icon = ResourceBytes(MAKEINTRESOURCE(101), RT_GROUP_ICON);
  ASSERT_EQ(icon.substr(0, 2), "BM");
  // Width and height in the info header after the 14-byte file header.
  EXPECT_EQ(U32At(icon, 18), 32u);
  EXPECT_EQ(U32At(icon, 22), 32u);
  HICON loaded = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(101));
  EXPECT_NE(loaded, nullptr);
  // Shared: one icon for the resource, which the program frees when it ends.
  EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(101)), loaded);
  DestroyIcon(loaded);
  EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(101)), loaded);
}

TEST(ResourceSetTest, TheAcceleratorsAndTheDialogTemplateAreThere) {
  EXPECT_FALSE(ResourceBytes(MAKEINTRESOURCE(113), RT_ACCELERATOR).empty());
  std::istringstream dialog(ResourceBytes(MAKEINTRESOURCE(144), RT_DIALOG));
  std::string line, header;
  int controls = 0;
  while (std::getline(dialog, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header.empty()) {
      header = line;
    } else {
      ++controls;
    }
  }
  EXPECT_EQ(header.rfind("DIALOG 0 0 289 302 \"DisplaySettings\" \"MS Shell Dlg\" 8 ", 0), 0u) << header;
  EXPECT_EQ(controls, 29);
}

}  // namespace
