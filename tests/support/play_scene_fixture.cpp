// The play scene test fixture.
#include "tests/support/play_scene_fixture.h"

namespace play_test {

// If the scratch folder fails, ASSERT_TRUE leaves here and the test body is skipped, but TearDown
// still runs.
void PlaySceneTest::SetUp() {
  ASSERT_TRUE(scratch.Ok());
  clips.Fill(&sounds, &music);
  spawn.sounds = &sounds;
  spawn.music = &music;
}

void PlaySceneTest::TearDown() {
  DeleteScene();
}

void PlaySceneTest::MakeScene(bool stillRunner) {
  if (stillRunner) {
    ActorState runnerSpawn;
    runnerSpawn.position = D3DXVECTOR3(0.0f, 2.0f, 1.0f);  // where the course does not scroll
    runnerSpawn.life = 2.0f;
    // Made before the scene, so the player list is already filled when the scene's constructor
    // runs.
    runner = new Probe(&world.players, runnerSpawn, nullptr, "runner");
  }
  scene = new PlayScene(nullptr, &world.scene, spawn);
  world.scene = scene;
}

// May be called twice, by a test and then by TearDown, since deleting null does nothing.
void PlaySceneTest::DeleteScene() {
  delete scene;
  scene = nullptr;
  runner = nullptr;
}

void PlaySceneTest::StepOnce(bool replay) {
  uint8_t replayFlag = replay ? 1 : 0;
  scene->Update(&input, Step, &world, &replayFlag);
  // Must follow Update, which needs the old previous values to see a button change.
  input.CopyCurrentToPrevious();
}

void PlaySceneTest::StepMany(int steps, bool replay) {
  for (int i = 0; i < steps; ++i) {
    StepOnce(replay);
  }
}

void PlaySceneTest::Tap(int32_t InputState::*button) {
  input.*button = 1;
  StepOnce();
  input.*button = 0;
}

int PlaySceneTest::CountSounds(int slot) const { return karnoby_test::CountSoundEffects(played, slot); }

}  // namespace play_test
