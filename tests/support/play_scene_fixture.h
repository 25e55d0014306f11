// A play scene in a World of its own, with sound tables that record what is
// played, a still runner the test places, and probes for the object lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "world/actor.h"
#include "world/input_state.h"
#include "world/media_tables.h"
#include "play/play_scene.h"
#include "tests/support/logging_clips.h"
#include "tests/support/scratch_folder.h"

namespace play_test {

using karnoby_test::PlayedClip;

// An object that stands still, answers the aim query, logs its updates and
// asks to be deleted when told to.
class Probe : public Actor {
 public:
  Probe(Actor** head, const ActorState& spawn, std::vector<std::string>* log, std::string name)
      : Actor(*head, head, spawn), log(log), name(std::move(name)) {
    *head = this;
  }
  ~Probe() override {
    if (log != nullptr)
      log->push_back(name + " deleted");
  }
  float Message(float, int kind, World*) override {
    if (log != nullptr && kind == MsgKill)
      log->push_back(name + " killed");
    return kind == MsgQueryAimYaw ? aimYaw : 0.0f;
  }
  int Update(const InputState*, float, World* world, void* extra) override {
    if (log != nullptr)
      log->push_back(name + (extra != nullptr ? " on course" : " off course"));
    if (deleteOnUpdate)
      world->pendingDelete = this;
    return 0;
  }

  float aimYaw = 0.0f;
  bool deleteOnUpdate = false;

 private:
  std::vector<std::string>* log;
  std::string name;
};

class PlaySceneTest : public ::testing::Test {
 protected:
  static constexpr float Step = 0.0166f;

  void SetUp() override;
  void TearDown() override;

  // Builds the scene; with a still runner unless the test wants the real one.
  void MakeScene(bool stillRunner = true);
  void DeleteScene();
  // One fixed step with the current input; afterwards the input's values
  // become its previous values, as the fixed-step driver does.
  void StepOnce(bool replay = false);
  void StepMany(int steps, bool replay = false);
  // Sets a button for one step, released in the step after.
  void Tap(int32_t InputState::*button);

  int CountSounds(int slot) const;
  bool PlayedSound(int slot) const { return CountSounds(slot) > 0; }
  std::filesystem::path RankingPath() const { return folder / "ranking.dat"; }

  // The scene reads and writes "ranking.dat" in the working directory.
  karnoby_test::ScratchFolder scratch{"play_scene", karnoby_test::ScratchFolder::Enter::Yes};
  const std::filesystem::path folder = scratch.Path();
  std::vector<PlayedClip> played;
  std::vector<std::string> objectLog;
  karnoby_test::LoggingClips clips{&played};
  SoundTable sounds;
  MusicTable music;
  World world;
  ActorState spawn;
  InputState input{};
  PlayScene* scene = nullptr;
  Probe* runner = nullptr;
};

}  // namespace play_test
