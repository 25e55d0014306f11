// The media tables: each slot's place in its table's load order, and the
// rows that other parts of the game lean on.
#include <gtest/gtest.h>

#include <cstring>

#include "world/media_tables.h"

namespace {

// The 1-based position of slot in order.
template <class Order>
int LoadPosition(const Order& order, int slot) {
  // A slot missing from the order gives 0, which no expected position equals, so the comparison
  // fails visibly.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == slot) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The list is indexed by slot and gives its turn, the inverse of the load order. Slot 2 loads
// first and slot 0 third; slot 13 loads fifteenth, after slot 15 in fourteenth place.
TEST(MediaTables, MeshesLoadInTheirOwnOrder) {
  const int positions[MeshSlotCount] = {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 18, 14, 16, 17, 19};
  for (int slot = 0; slot < MeshSlotCount; ++slot) {
    EXPECT_EQ(LoadPosition(MeshLoadOrder, slot), positions[slot]) << MeshFiles[slot];
  }
}

// Only groups 5 and 6 leave slot order: group 6 loads sixth and group 5 seventh.
TEST(MediaTables, TextureGroupsLoadInTheirOwnOrder) {
  const int positions[TextureGroupCount] = {1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12};
  for (int group = 0; group < TextureGroupCount; ++group) {
    EXPECT_EQ(LoadPosition(TextureLoadOrder, group), positions[group]) << TextureGroups[group].basePath;
  }
}

// The two sounds trade places, so each is expected at the other's slot number plus one. The rest
// load at their own slot plus one.
TEST(MediaTables, OtakuLoadsJustBeforeNanjaAndEveryOtherSoundInSlotOrder) {
  for (int slot = 0; slot < SoundSlotCount; ++slot) {
    const int expected = slot == SoundNanja ? SoundOtaku + 1 : slot == SoundOtaku ? SoundNanja + 1 : slot + 1;
    EXPECT_EQ(LoadPosition(SoundLoadOrder, slot), expected) << SoundResourceNames[slot];
  }
}

// The two counts double as the empty markers of the course cells. Adding a mesh or texture group
// changes those markers, so the course data must change with it.
TEST(MediaTables, RowsTheGameReliesOn) {
  EXPECT_EQ(MeshSlotCount, 19);  // the course cells' "no piece"
  EXPECT_EQ(TextureGroupCount, 12);  // the course cells' "no floor"
  EXPECT_STREQ(MeshFiles[MeshSuiheisen], "./mesh/suiheisen.x");
  EXPECT_STREQ(TextureGroups[TexItemG].basePath, "./texture/itemG");
  EXPECT_EQ(TextureGroups[TexField].frameCount, 7);
  EXPECT_EQ(TextureGroups[TexNumber].frameCount, 2);
  EXPECT_EQ(TextureGroups[TexFlooar].quadCapacity, 10000);
  EXPECT_STREQ(SoundResourceNames[SoundOrenobanana], "ORENOBANANA");
  EXPECT_STREQ(SoundResourceNames[SoundLose], "LOSE");
  EXPECT_STREQ(MusicFiles[MusicTitle], "./bgm/kivalo2.wav");
}

// Null marks a slot with nothing loaded, so a new table must not hold stray pointers.
TEST(MediaTables, TablesStartEmpty) {
  const MeshTable meshes;
  const SoundTable sounds;
  const MusicTable music;
  for (const auto* model : meshes.models) EXPECT_EQ(model, nullptr);
  for (const auto* clip : sounds.clips) EXPECT_EQ(clip, nullptr);
  for (const auto* clip : music.clips) EXPECT_EQ(clip, nullptr);
}

}  // namespace
