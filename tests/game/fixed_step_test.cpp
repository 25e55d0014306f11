// The fixed-step driver of play and replay: whole steps from the accumulated
// frame time, what each step sees as newly pressed, the end of a run and what
// the steps record.
#include <vector>

#include "world/actor.h"
#include "game/title_scene.h"
#include "play/play_scene.h"
#include "tests/game/scene_test_fixture.h"

namespace scene_test {
namespace {

// A play scene stand-in that logs every step and can ask to end in one.
class StepProbe : public Actor {
 public:
  // What one Update call was given, so a test can check each step of a frame on its own.
  struct Step {
    float seconds;
    bool shotNew;
    bool shotHeld;
    int replayFlag;
  };

  // The log belongs to the fixture, so the recorded steps can still be read after the driver has
  // deleted the probe.
  StepProbe(Actor** head, const ActorState& spawn, std::vector<Step>* log) : Actor(nullptr, head, spawn), log(log) {
    *head = this;
  }
  // Derives a new press from the current and previous shot values, as seen at the time of the
  // step. The extra argument is read as a pointer to the one-byte replay flag.
  int Update(const InputState* input, float seconds, World* world, void* extra) override {
    log->push_back({seconds, NewlyPressed(input->shot, input->prevShot), input->shot != 0,
                    *static_cast<const std::uint8_t*>(extra)});
    // The step is logged before this test, so endInStep counts from 1. The probe only asks to be
    // deleted; the driver does it after Update returns.
    if (static_cast<int>(log->size()) == endInStep) world->pendingDelete = this;
    return 0;
  }

  // The log size is never negative, so -1 means the probe does not ask to end.
  int endInStep = -1;

 private:
  std::vector<Step>* log;
};

class FixedStepTest : public SceneTest {
 protected:
  // Replaces the title by a probe, as START would by a play scene.
  StepProbe* PlayWithProbe(SceneMode mode = ScenePlay) {
    // The old scene must go first: the probe is given no successor and stores itself as the head,
    // which would leave the title unreachable.
    delete app->world.scene;
    ActorState spawn;
    app->sceneMode = mode;
    PrepareReplayRecording(app->replayBuffer);
    return new StepProbe(&app->world.scene, spawn, &steps);
  }

  std::vector<StepProbe::Step> steps;
};

// With a step of 0.0166, the first 0.01 is too short. The second brings the total to 0.02, which
// pays for one step and leaves 0.0034.
TEST_F(FixedStepTest, FrameShorterThanAStepRunsNoneAndCarriesItsTime) {
  PlayWithProbe();
  Frame({}, 0.01f);
  EXPECT_TRUE(steps.empty());
  EXPECT_FLOAT_EQ(app->stepAccumulator, 0.01f);
  Frame({}, 0.01f);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].seconds, LogicStep);
  EXPECT_NEAR(app->stepAccumulator, 0.02f - LogicStep, 1e-6f);
}

// The previous input must be brought up to date between the two steps, or the second would see the
// same press as new again.
TEST_F(FixedStepTest, TwoStepsOfOneFrameSeeTheSameInputButOnlyTheFirstSeesAPress) {
  PlayWithProbe();
  Frame({DIK_Z}, 2 * LogicStep);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_TRUE(steps[0].shotHeld && steps[1].shotHeld);
  EXPECT_TRUE(steps[0].shotNew);
  EXPECT_FALSE(steps[1].shotNew);
  EXPECT_EQ(steps[0].replayFlag, 0);
}

// The first two frames add up to 0.01 and run no step; the third makes 0.02 and runs one. The
// previous input must therefore advance per step, not per frame, or the press would be lost.
TEST_F(FixedStepTest, PressFirstReadInAFrameWithoutAStepIsNewInTheNextStep) {
  PlayWithProbe();
  Frame({DIK_Z}, 0.005f);
  Frame({DIK_Z}, 0.005f);
  Frame({DIK_Z}, 0.01f);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_TRUE(steps[0].shotNew);
  Frame({DIK_Z});
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FALSE(steps[1].shotNew);
}

// The title consumes the first press. Its input has to count as previous when play begins, so a
// key still held does not fire a shot at once.
TEST_F(FixedStepTest, ThePressThatStartsARunIsNotNewInItsFirstStep) {
  Frame({DIK_Z});
  ASSERT_EQ(app->sceneMode, ScenePlay);
  PlayWithProbe();
  Frame({DIK_Z});
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_FALSE(steps[0].shotNew);
}

// Sixty steps use 0.996 of the second, and the remaining 0.004 is carried over. No cap on steps
// per frame applies at this length.
TEST_F(FixedStepTest, ALongFrameRunsEveryStepItHolds) {
  PlayWithProbe();
  Frame({}, 1.0f);
  EXPECT_EQ(steps.size(), 60u);  // 1 / 0.0166 = 60.2
  EXPECT_LT(app->stepAccumulator, LogicStep);
}

// Time for two steps is available, but the scene is replaced after the first. The new title's roll
// of zero shows that the rest of the frame does not update it.
TEST_F(FixedStepTest, EndRequestInTheFirstStepStopsTheSecondAndReturnsToTheTitle) {
  StepProbe* probe = PlayWithProbe();
  probe->endInStep = 1;
  // Drops the clips started before this point, so the final comparison sees only the music of the
  // return.
  played.clear();
  Frame({}, 2 * LogicStep);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(app->sceneMode, SceneTitle);
  EXPECT_NE(dynamic_cast<TitleScene*>(app->world.scene), nullptr);
  EXPECT_EQ(app->world.scene->State().roll, 0.0f);
  EXPECT_EQ(app->world.pendingDelete, nullptr);
  EXPECT_EQ(played, (std::vector<PlayedClip>{{true, MusicTitle, DMUS_SEGF_SECONDARY}}));
}

// One step fills record 0 and moves the index to 1. While paused or over, the index stays and
// record 1 remains empty; the next playing step then fills that same record, leaving no gap.
TEST_F(FixedStepTest, StepsRecordTheirInputUnlessPausedOrOver) {
  StepProbe* probe = PlayWithProbe();
  Frame({DIK_LEFT, DIK_UP, DIK_Z, DIK_X, DIK_P});
  ASSERT_EQ(app->replayIndex, 1u);
  const ReplayFrame& first = app->replayBuffer[0];
  EXPECT_EQ(first.leftRight, 1.0f);
  EXPECT_EQ(first.upDown, 1.0f);
  EXPECT_EQ(first.buttons, ReplayShotBit | ReplayJumpBit);  // POSE is not recorded
  for (PlayState state : {PlayStatePaused, PlayStateOver}) {
    probe->State().stateCode = state;
    Frame({DIK_DOWN});
    EXPECT_EQ(app->replayIndex, 1u) << state;
  }
  EXPECT_EQ(app->replayBuffer[1].upDown, 0.0f);
  probe->State().stateCode = PlayStatePlaying;
  Frame({DIK_DOWN});
  EXPECT_EQ(app->replayBuffer[1].upDown, -1.0f);
  EXPECT_EQ(app->replayBuffer[1].buttons, 0);
}

// The index stops at the last record instead of running past the buffer. The second frame's JUMP
// replaces the first frame's SHOT there.
TEST_F(FixedStepTest, FullBufferKeepsOverwritingTheLastRecord) {
  PlayWithProbe();
  app->replayIndex = ReplayLastIndex;
  Frame({DIK_Z});
  Frame({DIK_X});
  EXPECT_EQ(app->replayIndex, ReplayLastIndex);
  EXPECT_EQ(app->replayBuffer[ReplayLastIndex].buttons, ReplayJumpBit);
}

TEST_F(FixedStepTest, PlaybackConsumesRecordsOnlyWhileNotPaused) {
  StepProbe* probe = PlayWithProbe(SceneReplay);
  ClearReplay(app->replayBuffer);
  // A record lists up/down before left/right, so this one means 0.5 up and -1 sideways, with SHOT
  // pressed.
  app->replayBuffer[0] = {0.5f, -1.0f, ReplayShotBit};
  app->replayBuffer[1] = {-0.25f, 0.0f, ReplayJumpBit};
  Frame({DIK_RIGHT});
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(app->replayIndex, 1u);
  EXPECT_EQ(app->inputState.leftRight, -1.0f);  // the record's, not the key's
  EXPECT_EQ(app->inputState.upDown, 0.5f);
  EXPECT_TRUE(steps[0].shotNew);
  EXPECT_EQ(steps[0].replayFlag, 1);

  probe->State().stateCode = PlayStatePaused;
  // The pause leaves the index at 1, so the record due next is still unused when play goes on.
  // Meanwhile the keys count, which lets a player work the pause.
  Frame({DIK_LEFT, DIK_Z});
  EXPECT_EQ(app->replayIndex, 1u);
  EXPECT_EQ(app->inputState.leftRight, 1.0f);  // the devices are in force
  EXPECT_EQ(app->inputState.shot, 1);

  probe->State().stateCode = PlayStatePlaying;
  Frame();
  EXPECT_EQ(app->replayIndex, 2u);
  EXPECT_EQ(app->inputState.upDown, -0.25f);
  EXPECT_EQ(app->inputState.jump, 1);
  EXPECT_EQ(app->inputState.shot, 0);
}

// Even a playback that ends in the over state must not write the replay file, which the folder
// check confirms.
TEST_F(FixedStepTest, EndOfAPlaybackWritesNoReplay) {
  StepProbe* probe = PlayWithProbe(SceneReplay);
  probe->State().stateCode = PlayStateOver;
  probe->endInStep = 1;
  Frame();
  EXPECT_EQ(app->sceneMode, SceneTitle);
  EXPECT_FALSE(std::filesystem::exists(folder / ReplayFileName));
}

// Three steps' worth of time stays whole in the accumulator, because time is taken off only for
// steps that run.
TEST_F(FixedStepTest, WithoutASceneTheTimeStillAccumulates) {
  delete app->world.scene;
  app->sceneMode = ScenePlay;
  Frame({}, 0.05f);
  EXPECT_FLOAT_EQ(app->stepAccumulator, 0.05f);
}

}  // namespace
}  // namespace scene_test
