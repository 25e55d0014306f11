// Enemy shots of every kind: their paths over the course, how long they live,
// and what they do to the runner's body and strike.
#include "play/enemy_shot.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "play/enemy_shot_kinds.h"
#include "play/pickup_item.h"
#include "play/player.h"
#include "play/stage_object.h"
#include "stage_test_context.h"

namespace {

// Fires shots of each kind over flat or raised ground and checks their flight, their removal and
// their effect on the runner. Fire puts a shot at the head of the world's enemyShots list and
// StepShots runs passes over it, after which the tests count the survivors. Where a test must look
// at a shot that is due to go, it calls Update directly and reads world.pendingDelete, because a
// pass through the list would already have removed the shot. The derived fixture adds a runner for
// the collision tests.
class EnemyShotTest : public ::testing::Test {
 protected:
  EnemyShotTest() { stage.UseFlatGround(0.0f); }

  template <class T = EnemyShot>
  T* Fire(const D3DXVECTOR3& position, const D3DXVECTOR3& velocity) {
    ActorState spawn;
    stage.PrepareSpawn(spawn, position);
    spawn.velocity = velocity;
    spawn.life = 5.0f;
    spawn.size = D3DXVECTOR3(4.2f, 4.2f, 4.2f);
    return SpawnInto<T>(&stage.world.enemyShots, spawn);
  }

  void StepShots(int count = 1) {
    for (int i = 0; i < count; ++i) stage.StepList(&stage.world.enemyShots);
  }

  int Shots() const { return StageTestContext::Count(stage.world.enemyShots); }

  // The loop always deletes the head and never advances by itself, so it relies on an actor
  // unlinking itself from its list when destroyed.
  void Clear() {
    while (stage.world.enemyShots) delete stage.world.enemyShots;
  }

  StageTestContext stage;
};

TEST_F(EnemyShotTest, AStraightShotFliesLevelAndSpins) {
  EnemyShot* shot = Fire({0, 1, -100}, {10, 0, 100});
  // The collision radius is half the spawn size of 4.2.
  EXPECT_EQ(shot->State().spheres[0].radius, 2.1f);
  StepShots(10);
  ASSERT_EQ(Shots(), 1);
  // A tolerance is needed because ten additions to a number near -100 collect rounding errors.
  EXPECT_NEAR(shot->State().position.z, -100.0f + 10 * 100.0f * TestStep, 1e-3f);
  EXPECT_FLOAT_EQ(shot->State().position.x, 10 * 10.0f * TestStep);
  EXPECT_EQ(shot->State().position.y, 1.0f);
  EXPECT_FLOAT_EQ(shot->State().yaw, 10 * 3.0f * TestStep);
}

TEST_F(EnemyShotTest, AWallMoreThanOneUnitHighStopsAShotWhereItWas) {
  stage.RaiseBlock(5.0f, -10.0f, 2.5f);
  // The shot starts just in front of the block, which begins at z = -5, and one step carries it
  // in. The block top of 2.5 is 1.5 above the shot, more than the one unit allowed.
  EnemyShot* shot = Fire({5, 1, -4.9f}, {0, 0, -100});
  stage.world.pendingDelete = nullptr;
  shot->Update(&stage.input, TestStep, &stage.world, &stage.grid);
  EXPECT_EQ(stage.world.pendingDelete, shot);
  EXPECT_EQ(shot->State().position.z, -4.9f);
  // The shot is still linked in enemyShots, so the request is withdrawn to leave its removal to
  // the list's owner.
  stage.world.pendingDelete = nullptr;
}

TEST_F(EnemyShotTest, ShotsLeaveAtTheSidesBehindTheCameraAndBelowTheCourse) {
  struct Case {
    D3DXVECTOR3 position;
    float ground;
    bool stays;
  };
  // The limits themselves are shown: x = 100 is already out, and z = 10.9 is still in. At height
  // -10, ground at -10 holds the shot, while over ground at -20 it falls on and is removed. A
  // straight shot would not do here, as starting below 0 removes it anyway.
  for (const Case c : {Case{{100, 0, -50}, -20, false}, Case{{-100, 0, -50}, -20, false},
                       Case{{0, 0, 11}, -20, false}, Case{{0, 0, 10.9f}, -20, true}, Case{{0, -10, -50}, -10, true},
                       Case{{0, -10, -50}, -20, false}}) {
    stage.UseFlatGround(c.ground);
    Fire<FallingShot>(c.position, {0, 0, 0});
    StepShots();
    EXPECT_EQ(Shots(), c.stays ? 1 : 0) << c.position.x << " " << c.position.y << " " << c.position.z;
    Clear();
  }
}

TEST_F(EnemyShotTest, ShotsMadeBelowHeightZeroMeetTheGroundOfANewState) {
  // Before its first update a shot's ground height is 0.
  struct Case {
    bool droplet;
    float height;
    bool stays;
  };
  // The real ground is far below each start height, so a removal here can only come from the
  // initial ground height of 0.
  stage.UseFlatGround(-20.0f);
  for (const Case c : {Case{false, -1.0f, false}, Case{false, 0.0f, true}, Case{true, -1.0f, false},
                       Case{true, 0.5f, true}}) {
    if (c.droplet) {
      Fire<DropletShot>({0, c.height, -50}, {0, 0, 0});
    } else {
      Fire({0, c.height, -50}, {0, 0, 0});
    }
    StepShots();
    EXPECT_EQ(Shots(), c.stays ? 1 : 0) << c.droplet << " at " << c.height;
    Clear();
  }
}

TEST_F(EnemyShotTest, FallingKindsLandAndSlideOnWhileDropletsVanish) {
  FallingShot* falling = Fire<FallingShot>({-20, 5, -100}, {0, 0, 50});
  Fire<DropletShot>({20, 5, -100}, {0, 0, 50});
  StepShots();
  // Falling adds 100.5 units per second to the downward speed every second. From height 5 the
  // ground is reached after about 0.32 seconds, well within the 61 steps.
  EXPECT_FLOAT_EQ(falling->State().velocity.y, -100.5f * TestStep);
  StepShots(60);
  ASSERT_EQ(Shots(), 1);
  EXPECT_EQ(stage.world.enemyShots, falling);
  EXPECT_EQ(falling->State().position.y, 0.0f);
  EXPECT_TRUE(falling->State().onGround);
  // Landing does not slow the shot: it covers the full distance of 61 steps at 50.
  EXPECT_NEAR(falling->State().position.z, -100.0f + 61 * 50.0f * TestStep, 1e-3f);
}

TEST_F(EnemyShotTest, ADropletGoesInTheStepAfterItLands) {
  DropletShot* droplet = Fire<DropletShot>({0, 0.01f, -100}, {0, 0, 0});
  stage.world.pendingDelete = nullptr;
  droplet->Update(&stage.input, TestStep, &stage.world, &stage.grid);
  // The first update only lands the droplet and sets onGround; the second finds the flag set and
  // asks for removal. The droplet is thus still there for one step on the ground.
  EXPECT_EQ(stage.world.pendingDelete, nullptr);
  EXPECT_TRUE(droplet->State().onGround);
  droplet->Update(&stage.input, TestStep, &stage.world, &stage.grid);
  EXPECT_EQ(stage.world.pendingDelete, droplet);
  stage.world.pendingDelete = nullptr;
}

TEST_F(EnemyShotTest, ASpoutThrowsADropletUpEveryTenthOfASecond) {
  SpoutShot* spout = Fire<SpoutShot>({0, 50, -100}, {0, 0, 0});
  spout->State().yaw = 1.25f;
  std::vector<int> throws;
  D3DXVECTOR3 thrownFrom;
  for (int step = 1; step <= 19; ++step) {
    const int before = Shots();
    // Taken before the step, because a droplet starts where the spout was before its own move. The
    // loop ends on a throwing step, so the value kept belongs to the newest droplet.
    thrownFrom = spout->State().position;
    StepShots();
    if (Shots() > before) throws.push_back(step);
  }
  EXPECT_EQ(throws, (std::vector<int>{1, 7, 13, 19}));
  const Actor* droplet = stage.world.enemyShots;
  EXPECT_EQ(typeid(*droplet), typeid(DropletShot));
  EXPECT_EQ(droplet->State().velocity, D3DXVECTOR3(0, 50, 0));
  EXPECT_EQ(droplet->State().position, thrownFrom);
  // The droplet thrown in step 19 has the yaw of 18 steps, so the copy is made before the spout
  // spins in that step.
  EXPECT_NEAR(droplet->State().yaw, 1.25f + 18 * 3.0f * TestStep, 1e-5f);
  EXPECT_EQ(droplet->State().size, spout->State().size);
}

// A droplet joins at the head of the list while the pass is already beyond it, so it stays at its
// starting point until the next pass.
TEST_F(EnemyShotTest, ANewDropletFirstMovesInTheNextStep) {
  Fire<SpoutShot>({0, 50, -100}, {0, 0, 0});
  StepShots();
  const Actor* droplet = stage.world.enemyShots;
  const float thrownAt = droplet->State().position.y;
  StepShots();
  EXPECT_GT(droplet->State().position.y, thrownAt);
}

class EnemyShotOnRunnerTest : public EnemyShotTest {
 protected:
  EnemyShotOnRunnerTest() { runner = stage.Spawn<Player>(&stage.world.players, D3DXVECTOR3(0, 0, -20)); }

  // Swings a strike 5 units ahead of the runner.
  void Swing() {
    HitSphere& strike = runner->State().spheres[RunnerSphereStrike];
    strike.offset = D3DXVECTOR3(0, 0, -5);
    // The strike's centre is then at z = -25 and reaches 12 units, so it also covers the runner at
    // z = -20.
    strike.radius = 12.0f;
  }

  Player* runner = nullptr;
};

TEST_F(EnemyShotOnRunnerTest, AShotReachingTheBodyHurtsTheRunner) {
  Fire({0, 0, -20}, {0, 0, 0});
  StepShots();
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(runner->State().life, 1.0f);
  EXPECT_EQ(runner->State().stateCode, RunnerStateHit);
  EXPECT_EQ(stage.world.pickupItems, nullptr);
}

TEST_F(EnemyShotOnRunnerTest, AShotOnBodyAndStrikeOnlyHurts) {
  Swing();
  // This shot is 1 unit from the runner and 4 from the strike's centre, so it touches both. The
  // body takes precedence, and no items appear.
  Fire({0, 0, -21}, {0, 0, 0});
  StepShots();
  EXPECT_EQ(runner->State().life, 1.0f);
  EXPECT_EQ(stage.world.pickupItems, nullptr);
}

TEST_F(EnemyShotOnRunnerTest, AStruckShotBurstsIntoThreeItems) {
  Swing();
  // At z = -35 the shot is 10 units from the strike's centre, within its 12, but 15 from the
  // runner and clear of the body.
  EnemyShot* shot = Fire({0, 0, -35}, {0, 7, 0});
  // A yaw other than zero shows that the items spread in fixed directions and do not follow the
  // shot's spin.
  shot->State().yaw = 30.0f;
  StepShots();
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(runner->State().life, 2.0f);
  ASSERT_EQ(StageTestContext::Count(stage.world.pickupItems), 3);
  std::vector<D3DXVECTOR3> velocities;
  for (const Actor* item = stage.world.pickupItems; item; item = item->Next()) {
    EXPECT_EQ(item->State().life, 500.0f);
    EXPECT_EQ(item->State().stateCode, ItemStateFree);
    velocities.push_back(item->State().velocity);
  }
  // Newest first: 240, 120 and 0 degrees, the last straight towards +z.
  EXPECT_NEAR(velocities[2].x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(velocities[2].z, 40.0f);
  // The sideways speed at 120 degrees is 40 * sin(120°) = 34.641. The upward speed of 7 is passed
  // on from the shot.
  EXPECT_NEAR(velocities[1].x, 34.641f, 1e-3f);
  EXPECT_NEAR(velocities[0].x, -34.641f, 1e-3f);
  for (const D3DXVECTOR3& v : velocities) EXPECT_EQ(v.y, 7.0f);
}

TEST_F(EnemyShotOnRunnerTest, TheMagnetAloneLeavesAShotAlone) {
  Fire({0, 0, -28}, {0, 0, 0});  // inside the magnet, outside body and the idle strike
  StepShots();
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(runner->State().life, 2.0f);
}

TEST_F(EnemyShotOnRunnerTest, AShotLeavingItsBoundsCanStillHitTheRunner) {
  runner->State().position = D3DXVECTOR3(0, 0, 12);
  // z = 11 is already behind the camera limit, so the shot goes in this step, but its collision
  // with the runner is still tested.
  Fire({0, 0, 11}, {0, 0, 0});
  StepShots();
  EXPECT_EQ(runner->State().life, 1.0f);
}

}  // namespace
