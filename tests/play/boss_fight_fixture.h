// A boss fight on a flat stage: the boss comes in as the play scene brings
// it, a stand-in runner that shots and items pass through, and a step that
// reports what the boss fired in it and what it turned into items.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "play/eye_boss.h"
#include "play/stage_object.h"
#include "arithmetic/single_precision.h"
#include "stage_test_context.h"

namespace boss_test {

// The shots a boss fired in one step, by kind.
struct Volley {
  int straight = 0;
  int falling = 0;
  int spouts = 0;
  int droplets = 0;

  int Total() const { return straight + falling + spouts + droplets; }
  bool operator==(const Volley&) const = default;
};

// What one step did.
struct StepReport {
  Volley fired;
  int shotsTurnedIntoItems = 0;  // shots on screen that became homing items of 500
  std::uint16_t phaseBefore = 0;
  std::uint16_t phaseAfter = 0;  // of the boss, while it is still there
  bool bossGone = false;
};

// What a run of steps did, the steps counted from 1.
struct FightLog {
  std::vector<std::pair<int, int>> phaseChanges;  // step, new phase
  std::vector<int> firedAt;                       // the steps that fired
  std::vector<Volley> volleys;                    // what each of them fired
};

class BossFightTest : public ::testing::Test {
 protected:
  BossFightTest();

  // Spawns the boss as the play scene does: at (0, 20, -200), size 10, facing the camera.
  template <class Boss>
  Boss* Arrive() {
    ActorState spawn;
    stage.PrepareSpawn(spawn, D3DXVECTOR3(0.0f, 20.0f, -200.0f));
    spawn.size = D3DXVECTOR3(10.0f, 10.0f, 10.0f);
    spawn.yaw = SinglePi;
    auto* boss = SpawnInto<Boss>(&stage.world.enemies, spawn);
    this->boss = boss;
    return boss;
  }

  // One play step in the play scene's list order; damage reaches the boss
  // where runner shots would deliver it, before the enemies move.
  StepReport Step(float damage = 0.0f);
  // Steps until done says so or limit steps have run; the number of steps run.
  int StepUntil(const std::function<bool(const StepReport&)>& done, int limit, float damage = 0.0f);
  // Runs this many steps without damage and logs the phase changes and volleys.
  FightLog Run(int steps);

  bool BossPresent() const { return boss != nullptr; }
  // Homing items worth 500, the kind a boss makes from shots.
  int HomingItems() const;
  int Shots() const { return StageTestContext::Count(stage.world.enemyShots); }

  StageTestContext stage;
  Actor* runner = nullptr;
  EyeBoss* boss = nullptr;  // null once the boss is gone
};

}  // namespace boss_test
