// The result stages after a run: lines revealed, the name entry, the end of
// the scene and the ranking it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ranking/ranking_file.h"
#include "tests/support/play_scene_fixture.h"

namespace play_test {
namespace {

// Tests what follows a finished run by placing the scene straight into a result stage and then
// stepping it with chosen keys. WriteTable has to come before EndRunAt, because the scene reads
// the ranking file during construction. The run-over message then ranks the score against that
// table, and later steps act on the rank, the stage and the entered name.
class ResultStageTest : public PlaySceneTest {
 protected:
  // A table of ten runs scoring 10,000 down to 1,000.
  void WriteTable() {
    RankingTable table;
    FillDefaultRanking(table);
    for (int i = 0; i < RankingSize; ++i) {
      table[i].score = static_cast<uint32_t>(10000 - 1000 * i);
    }
    ASSERT_TRUE(SaveRankingTable("ranking.dat", table));
  }
  // Ends a run with this score and moves to the given stage.
  void EndRunAt(uint32_t score, uint16_t stage) {
    MakeScene();
    // Must be set before the message, which works out the rank from it.
    scene->score = score;
    scene->Message(0.0f, MsgRunOver, &world);
    scene->resultStage = stage;
    // Drops the music and the end voice, so sound counts start at zero.
    played.clear();
  }
  std::string FileText() const {
    std::ifstream in(RankingPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void PushUp() {
    input.upDown = 1.0f;
    StepOnce();
    // A centred step after the push lets the next call count as a push of its own.
    input.upDown = 0.0f;
    StepOnce();
  }
  void PushDown() {
    input.upDown = -1.0f;
    StepOnce();
    input.upDown = 0.0f;
    StepOnce();
  }
};

TEST_F(ResultStageTest, PanelFadesInThenShowsALinePerSecond) {
  EndRunAt(5, ResultStageFadeIn);
  // Sixty steps make 0.996 s, just short of the second; the next one reaches 1.0126 s. The timer
  // starts again with the new stage, so the same 60 and 1 repeat below.
  StepMany(60);
  EXPECT_EQ(scene->resultStage, ResultStageFadeIn);
  StepMany(1);
  EXPECT_EQ(scene->resultStage, ResultStageLines);
  EXPECT_EQ(CountSounds(SoundOharai), 1);
  StepMany(60);
  EXPECT_EQ(scene->resultStage, 1);
  StepMany(1);
  EXPECT_EQ(scene->resultStage, 2);
  Tap(&InputState::shot);
  EXPECT_EQ(scene->resultStage, 3) << "SHOT shows the next line at once";
  EXPECT_EQ(scene->resultTimer, 0.0f);
}

TEST_F(ResultStageTest, RunThatDoesNotRankSkipsTheNameEntry) {
  WriteTable();
  EndRunAt(1000, ResultStageLastLine);  // ties the tenth: not ranked
  EXPECT_EQ(scene->rank, RankNotRanked);
  Tap(&InputState::shot);
  EXPECT_EQ(scene->resultStage, ResultStageDone);
}

TEST_F(ResultStageTest, RankedRunEntersItsName) {
  WriteTable();
  EndRunAt(10000, ResultStageLastLine);  // ties the first: second place
  EXPECT_EQ(scene->rank, 2);
  Tap(&InputState::shot);
  EXPECT_EQ(scene->resultStage, ResultStageNameEntry);
  PushDown();  // B
  PushDown();  // C
  Tap(&InputState::shot);
  PushUp();  // Z
  Tap(&InputState::shot);
  // Name entry begins at stage 10 with the first letter, and SHOT moves on one letter, so 12 is
  // the third.
  EXPECT_EQ(scene->resultStage, 12);
  Tap(&InputState::jump);  // back to the second letter
  PushUp();                // Y
  EXPECT_EQ(std::string(scene->entryName, 5), "CYAAA");
  // One sound for each of the four letter pushes, and one SoundEmpty for the single JUMP so far.
  EXPECT_EQ(CountSounds(SoundShot), 4);
  EXPECT_EQ(CountSounds(SoundEmpty), 1);
  Tap(&InputState::jump);
  Tap(&InputState::jump);
  EXPECT_EQ(scene->resultStage, ResultStageNameEntry) << "the first letter has no step back";
}

TEST_F(ResultStageTest, LettersCycleThroughTheExtraLetter) {
  EndRunAt(5, ResultStageNameEntry);
  scene->entryName[0] = 'Y';
  PushDown();
  EXPECT_EQ(scene->entryName[0], 'Z');
  PushDown();
  EXPECT_EQ(scene->entryName[0], '[');
  PushDown();
  EXPECT_EQ(scene->entryName[0], 'A');
  PushUp();
  // Upwards, A goes straight to Z. The extra letter is reached only by pushing down from Z.
  EXPECT_EQ(scene->entryName[0], 'Z');
  scene->entryName[0] = '[';
  PushUp();
  EXPECT_EQ(scene->entryName[0], 'Z');
}

TEST_F(ResultStageTest, JumpThenUpInOneStepEditsTheEarlierLetter) {
  EndRunAt(5, 11);
  input.jump = 1;
  input.upDown = 1.0f;
  StepOnce();
  // JUMP acts before the stick: stage 11 first falls back to the first letter, and the push then
  // turns that letter from A to Z.
  EXPECT_EQ(scene->resultStage, ResultStageNameEntry);
  EXPECT_EQ(std::string(scene->entryName, 5), "ZAAAA");
}

TEST_F(ResultStageTest, ShotAndJumpTogetherOnTheLastStage) {
  WriteTable();
  EndRunAt(20000, ResultStageDone);
  scene->entryName[0] = 'Q';
  input.shot = input.jump = 1;
  StepOnce();
  EXPECT_EQ(world.pendingDelete, scene);
  // Both keys take effect in one step: SHOT saves the table and marks the scene for deletion, and
  // JUMP still moves the stage back.
  EXPECT_EQ(scene->resultStage, ResultStageLastLetter);
  EXPECT_EQ(CountSounds(SoundOharai), 1);
  EXPECT_EQ(CountSounds(SoundEmpty), 1);
  RankingTable saved;
  LoadRankingTable("ranking.dat", saved);
  EXPECT_EQ(saved[0].score, 20000u);
  EXPECT_EQ(std::string(saved[0].name, 5), "QAAAA");
  // The new first row pushes the others down one: the old ninth, 2,000, is now tenth and 1,000 has
  // dropped out.
  EXPECT_EQ(saved[9].score, 2000u);
}

TEST_F(ResultStageTest, JumpOnTheLastStageGoesBackEvenWithoutARank) {
  WriteTable();
  EndRunAt(5, ResultStageDone);
  Tap(&InputState::jump);
  EXPECT_EQ(scene->resultStage, ResultStageLastLetter);
  Tap(&InputState::shot);
  EXPECT_EQ(scene->resultStage, ResultStageDone);
}

TEST_F(ResultStageTest, UnrankedRunRewritesTheSameTable) {
  WriteTable();
  const std::string before = FileText();
  EndRunAt(5, ResultStageDone);
  Tap(&InputState::shot);
  EXPECT_EQ(world.pendingDelete, scene);
  EXPECT_EQ(FileText(), before);
}

TEST_F(ResultStageTest, ReplayNeverTouchesTheFile) {
  EndRunAt(20000, ResultStageDone);
  input.shot = 1;
  StepOnce(true);
  EXPECT_EQ(world.pendingDelete, scene);
  EXPECT_FALSE(std::filesystem::exists(RankingPath()));
  // Needed before EndRunAt builds the second scene.
  DeleteScene();

  WriteTable();
  const std::string before = FileText();
  EndRunAt(20000, ResultStageDone);
  // SHOT is still down from the first half and was copied to the previous keys. Clearing both
  // makes the next one a new press.
  input = InputState{};
  input.shot = 1;
  StepOnce(true);
  EXPECT_EQ(world.pendingDelete, scene);
  EXPECT_EQ(FileText(), before);
}

}  // namespace
}  // namespace play_test
