// The play scene test fixture.
#include "tests/play/play_scene_fixture.h"

#include <algorithm>

namespace play_test {

// Prepares the clips and spawn data a play scene needs, then builds, steps and deletes that scene
// by hand. The clips all write into the shared played list, from which CountSounds reads back
// secondary-segment sounds. A second MakeScene needs a DeleteScene first, since it overwrites the
// scene pointer.
void PlaySceneTest::SetUp() {
  ASSERT_TRUE(scratch.Ok());
  for (int slot = 0; slot < SoundSlotCount; ++slot) {
    clips.push_back(new RecordingClip(&played, false, slot));
    sounds.clips[slot] = clips.back();
  }
  for (int slot = 0; slot < MusicSlotCount; ++slot) {
    clips.push_back(new RecordingClip(&played, true, slot));
    music.clips[slot] = clips.back();
  }
  spawn.sounds = &sounds;
  spawn.music = &music;
}

void PlaySceneTest::TearDown() {
  DeleteScene();
  for (RecordingClip* clip : clips) {
    delete clip;
  }
}

void PlaySceneTest::MakeScene(bool stillRunner) {
  if (stillRunner) {
    ActorState runnerSpawn;
    runnerSpawn.position = D3DXVECTOR3(0.0f, 2.0f, 1.0f);  // where the course does not scroll
    runnerSpawn.life = 2.0f;
    // Listed before the scene is built, so that the constructor keeps this runner.
    runner = new Probe(&world.players, runnerSpawn, nullptr, "runner");
  }
  scene = new PlayScene(nullptr, &world.scene, spawn);
  world.scene = scene;
}

void PlaySceneTest::DeleteScene() {
  delete scene;
  scene = nullptr;
  // Deleting the scene deletes the listed runner too, so this pointer would dangle.
  runner = nullptr;
}

void PlaySceneTest::StepOnce(bool replay) {
  uint8_t replayFlag = replay ? 1 : 0;
  scene->Update(&input, Step, &world, &replayFlag);
  // Without this copy, a held key would count as a new press at the next step.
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

int PlaySceneTest::CountSounds(int slot) const {
  return static_cast<int>(std::count(played.begin(), played.end(), PlayedClip{false, slot, DMUS_SEGF_SECONDARY}));
}

}  // namespace play_test
