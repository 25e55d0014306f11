// The menu scenes on their own: the cursor, the backdrop's spin, the cursor
// query, the buttons shown and the ranking the title reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/key_config_scene.h"
#include "world/media_tables.h"
#include "game/title_scene.h"
#include "ranking/ranking_file.h"
#include "arithmetic/single_precision.h"
#include "tests/game/scene_test_fixture.h"
#include "tests/support/scratch_folder.h"

namespace scene_test {
namespace {

// Drives a scene directly through Update, without the application, so each test controls the axis,
// the elapsed time and the button map.
class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The title reads ranking.dat by its bare name, so each test works in a folder of its own
    // where no other ranking file can be found.
    ASSERT_TRUE(scratch.Ok());
    sounds.clips[SoundShot] = &shotClip;
    spawn.sounds = &sounds;
  }
  void TearDown() override {
    delete world.scene;
  }
  // The scene is built with no successor and then takes the world's slot. A test that wants a
  // second one must delete the first beforehand.
  template <class Scene>
  Scene* Make() {
    auto* scene = new Scene(nullptr, &world.scene, spawn);
    world.scene = scene;
    return scene;
  }
  // One displayed frame with the up/down axis at this value.
  void Frame(KeyConfigScene* scene, float upDown, float seconds = 0.0166f) {
    input.upDown = upDown;
    scene->Update(&input, seconds, &world, &buttons);
    // Makes this frame's axis the previous one of the next call. Without it a held direction would
    // count as a new move every frame.
    input.CopyCurrentToPrevious();
  }
  // Only the shot slot has a clip here, so the length of the log is the number of shot sounds.
  int ShotSounds() const { return static_cast<int>(played.size()); }

  karnoby_test::ScratchFolder scratch{"menu_scene", karnoby_test::ScratchFolder::Enter::Yes};
  // Declared before the clip that keeps its address, so it is built earlier and destroyed later
  // than its user.
  std::vector<PlayedClip> played;
  LoggingClip shotClip{&played, false, SoundShot};
  SoundTable sounds;
  ActorState spawn;
  World world;
  InputState input{};
  ButtonMap buttons{0, 1, 2};
};

TEST_F(MenuSceneTest, KeyConfigurationOpensOnQuitAndTheTitleOnStart) {
  KeyConfigScene* config = Make<KeyConfigScene>();
  EXPECT_EQ(config->cursor, KeyConfigScene::RowQuit);
  EXPECT_EQ(config->lastRow, 3);
  delete world.scene;
  TitleScene* title = Make<TitleScene>();
  EXPECT_EQ(title->cursor, TitleScene::RowStart);
  EXPECT_EQ(title->lastRow, 3);
}

// Up lowers the row and down raises it: 0, 3, 2, then 3, 0, 1. The zero entries release the axis,
// so that two moves the same way both count, and they must make no sound.
TEST_F(MenuSceneTest, CursorWrapsBothWaysWithOneSoundPerMove) {
  TitleScene* title = Make<TitleScene>();
  const struct {
    float upDown;
    int row;
  } moves[] = {{1, 3}, {0, 3}, {1, 2}, {0, 2}, {-1, 3}, {0, 3}, {-1, 0}, {0, 0}, {-1, 1}};
  int expectedSounds = 0;
  for (const auto& move : moves) {
    Frame(title, move.upDown);
    if (move.upDown != 0) ++expectedSounds;
    EXPECT_EQ(title->cursor, move.row);
    EXPECT_EQ(ShotSounds(), expectedSounds);
  }
  EXPECT_EQ(played.back(), (PlayedClip{false, SoundShot, DMUS_SEGF_SECONDARY}));
}

// Five frames at 0.7 move the cursor once, from row 3 to row 2. A change of sign needs no release
// in between, so -1 moves it straight back.
TEST_F(MenuSceneTest, HeldDirectionMovesOnceUntilReleased) {
  KeyConfigScene* config = Make<KeyConfigScene>();
  for (int i = 0; i < 5; ++i) Frame(config, 0.7f);
  EXPECT_EQ(config->cursor, KeyConfigScene::RowPose);
  Frame(config, -1.0f);  // straight from up to down moves at once
  EXPECT_EQ(config->cursor, KeyConfigScene::RowQuit);
  EXPECT_EQ(ShotSounds(), 2);
}

// One move up from the last row gives 2, returned as a float. The kind and the amount passed make
// no difference.
TEST_F(MenuSceneTest, CursorQueryAnswersTheRowWhateverIsAsked) {
  KeyConfigScene* config = Make<KeyConfigScene>();
  Frame(config, 1.0f);
  for (int kind : {int{MsgCursorQuery}, int{MsgDamage}, int{MsgQueryCombo}}) {
    EXPECT_EQ(config->Message(5.0f, kind, &world), 2.0f);
  }
}

// Two seconds add 0.2. From 3.14, a hundredth of a second gives 3.141, still below pi; the next
// gives 3.142, which wraps by a full turn to about -3.141.
TEST_F(MenuSceneTest, SpinGrowsATenthPerSecondAndWrapsPastPi) {
  KeyConfigScene* config = Make<KeyConfigScene>();
  Frame(config, 0.0f, 2.0f);
  EXPECT_FLOAT_EQ(config->State().roll, 0.2f);
  config->State().roll = 3.14f;
  Frame(config, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(config->State().roll, 3.141f);  // not yet past pi
  Frame(config, 0.0f, 0.01f);
  EXPECT_NEAR(config->State().roll, 3.142f - SingleTwoPi, 1e-5f);
}

// The scene keeps a pointer to the map passed to Update, not a copy. It is null before the first
// update, and the map has to outlive its use by the scene.
TEST_F(MenuSceneTest, ButtonMapIsTheOneOfTheLastUpdate) {
  KeyConfigScene* config = Make<KeyConfigScene>();
  EXPECT_EQ(config->buttonMap, nullptr);
  Frame(config, 0.0f);
  EXPECT_EQ(config->buttonMap, &buttons);
}

// The name is compared by its five characters, so the test does not depend on a terminating zero
// after them.
TEST_F(MenuSceneTest, TitleWithoutARankingFileShowsTheDefaultTable) {
  TitleScene* title = Make<TitleScene>();
  for (const RankingEntry& entry : title->rankingTable) {
    EXPECT_EQ(std::string(entry.name, 5), "AAAAA");
    EXPECT_EQ(entry.score, 0u);
  }
}

// The file has to be saved before the scene is made, because no Update runs here. Changing the
// first and the tenth row shows that the table is read to its end.
TEST_F(MenuSceneTest, TitleReadsTheRankingFileWhenItIsMade) {
  RankingTable table;
  FillDefaultRanking(table);
  table[0].name[0] = 'Z';
  table[0].score = 123456789;
  table[9].score = 5;
  ASSERT_TRUE(SaveRankingTable(RankingFileName, table));
  TitleScene* title = Make<TitleScene>();
  EXPECT_EQ(std::string(title->rankingTable[0].name, 5), "ZAAAA");
  EXPECT_EQ(title->rankingTable[0].score, 123456789u);
  EXPECT_EQ(title->rankingTable[9].score, 5u);
}

}  // namespace
}  // namespace scene_test
