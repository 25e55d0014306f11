// Runner shots: straight flight over steps and walls, their bounds and range,
// and how their power pierces enemies.
#include "play/player_shot.h"

#include <gtest/gtest.h>

#include "play/stage_object.h"
#include "arithmetic/single_precision.h"
#include "stage_test_context.h"

namespace {

// Fires runner shots over flat ground, raised blocks and dummy enemies, and checks where they go
// and what they hit. Shoot lists one shot whose life is its power, and StepShots moves the shot
// list on by one step. A step can delete the shot or an enemy, so the tests look at ShotsLeft or
// the list heads before using an old pointer. Spent power shows up as lost enemy life, score
// messages and sparks in the effects list.
constexpr float ShotPower = 2.3f;

class PlayerShotTest : public ::testing::Test {
 protected:
  PlayerShotTest() { stage.UseFlatGround(0.0f); }

  PlayerShot* Shoot(const D3DXVECTOR3& position, const D3DXVECTOR3& velocity) {
    ActorState spawn;
    stage.PrepareSpawn(spawn, position);
    // Set after PrepareSpawn, so nothing it fills in can replace these values.
    spawn.velocity = velocity;
    spawn.life = ShotPower;
    spawn.size = D3DXVECTOR3(1.15f, 1.725f, 1.725f);
    return SpawnInto<PlayerShot>(&stage.world.playerShots, spawn);
  }

  void StepShots() { stage.StepList(&stage.world.playerShots); }
  bool ShotsLeft() const { return stage.world.playerShots != nullptr; }

  StageTestContext stage;
};

TEST_F(PlayerShotTest, FliesStraightAtItsVelocityWithoutGravity) {
  PlayerShot* shot = Shoot(D3DXVECTOR3(5.0f, 1.0f, 0.0f), D3DXVECTOR3(10.0f, 0.0f, -500.0f));
  // Half the shot's width: 1.15 / 2 = 0.575.
  EXPECT_EQ(shot->State().spheres[0].radius, 0.575f);
  EXPECT_EQ(shot->ShadowFloor(), -100.0f);
  StepShots();
  ASSERT_TRUE(ShotsLeft());
  EXPECT_FLOAT_EQ(shot->State().position.z, -500.0f * TestStep);
  EXPECT_FLOAT_EQ(shot->State().position.x, 5.0f + 10.0f * TestStep);
  EXPECT_EQ(shot->State().position.y, 1.0f);
  EXPECT_EQ(shot->ShadowFloor(), -10.0f);
}

TEST_F(PlayerShotTest, ClimbsStepsUpToTwoUnitsAndDiesAgainstHigherWalls) {
  struct Case {
    float top;
    bool climbs;
  };
  // From a height of 0.5, a top of 2.4 is a rise of 1.9 and one of 2.6 a rise of 2.1, on either
  // side of the limit of two.
  for (const Case c : {Case{2.4f, true}, Case{2.6f, false}}) {
    // Levels the block raised by the case before.
    stage.UseFlatGround(0.0f);
    stage.RaiseBlock(5.0f, -10.0f, c.top);
    PlayerShot* shot = Shoot(D3DXVECTOR3(5.0f, 0.5f, -4.9f), D3DXVECTOR3(0.0f, 0.0f, -500.0f));
    StepShots();
    EXPECT_EQ(ShotsLeft(), c.climbs) << c.top;
    if (c.climbs) {
      // The shot is lifted onto the block's top and keeps its full speed.
      EXPECT_EQ(shot->State().position.y, c.top);
      EXPECT_EQ(shot->State().velocity, D3DXVECTOR3(0.0f, 0.0f, -500.0f));
      while (stage.world.playerShots) delete stage.world.playerShots;
    }
    EXPECT_EQ(stage.world.effects, nullptr) << "a wall leaves no sparks";
  }
}

TEST_F(PlayerShotTest, LeavesTheCourseSidewaysBehindAndBeyondItsRange) {
  struct Case {
    D3DXVECTOR3 position, velocity;
    float boss;
    bool stays;
  };
  // The shots that are lost start just inside a bound and cross it in one step. During a fight the
  // range ahead is longer: the shot from z = -295 stays, and one from -795 is lost.
  for (const Case c : {Case{{95, 1, 0}, {500, 0, 0}, 0, false}, Case{{-95, 1, 0}, {-500, 0, 0}, 0, false},
                       Case{{0, 1, 45}, {0, 0, 500}, 0, false}, Case{{0, 1, -295}, {0, 0, -500}, 0, false},
                       Case{{0, 1, -295}, {0, 0, -500}, 1, true}, Case{{0, 1, -795}, {0, 0, -500}, 1, false},
                       Case{{0, 1, 40}, {0, 0, 500}, 0, true}}) {
    stage.scene->bossAnswer = c.boss;
    Shoot(c.position, c.velocity);
    StepShots();
    EXPECT_EQ(ShotsLeft(), c.stays) << c.position.x << " " << c.position.z << " boss " << c.boss;
    while (stage.world.playerShots) delete stage.world.playerShots;
  }
}

TEST_F(PlayerShotTest, FollowsTheScrollOfTheCourse) {
  stage.scene->State().position.z = 2.0f;
  PlayerShot* shot = Shoot(D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  StepShots();
  // The scene's z is the scroll of this step and is taken away from the shot, so even a shot
  // without speed moves with the course.
  EXPECT_EQ(shot->State().position.z, -2.0f);
}

TEST_F(PlayerShotTest, PiercesWeakerEnemiesAndTradesPowerForLife) {
  struct Case {
    float enemyLife;
    bool enemyKilled;
    bool shotSpent;
  };
  // Against life 1 the shot goes on with 1.3; against 5 it is spent and leaves the enemy 2.7.
  // Equal values end both, since a life of zero counts as gone.
  for (const Case c : {Case{1.0f, true, false}, Case{5.0f, false, true}, Case{ShotPower, true, true}}) {
    stage.scene->received.clear();
    TargetDummy* enemy = stage.SpawnTarget(D3DXVECTOR3(0.0f, 1.0f, -5.0f), 2.5f, c.enemyLife);
    PlayerShot* shot = Shoot(D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, -300.0f));
    StepShots();
    EXPECT_EQ(stage.world.enemies == nullptr, c.enemyKilled) << c.enemyLife;
    EXPECT_EQ(stage.scene->CountOf(MsgShotKillScore), c.enemyKilled ? 1 : 0);
    EXPECT_EQ(ShotsLeft(), !c.shotSpent);
    EXPECT_EQ(StageTestContext::Count(stage.world.effects), c.shotSpent ? 10 : 0);
    // A killed enemy has been deleted, so its pointer may be read only in this branch. The same
    // holds for the shot below.
    if (!c.enemyKilled) {
      EXPECT_FLOAT_EQ(enemy->State().life, c.enemyLife - ShotPower);
      ASSERT_EQ(enemy->received.size(), 1u);
      EXPECT_EQ(enemy->received[0].kind, MsgDamage);
    }
    if (!c.shotSpent) {
      EXPECT_FLOAT_EQ(shot->State().life, ShotPower - c.enemyLife);
    }
    // Left-over objects would be hit or counted in the next case.
    for (Actor** head : {&stage.world.enemies, &stage.world.playerShots, &stage.world.effects}) {
      while (*head) delete *head;
    }
  }
}

TEST_F(PlayerShotTest, SparksOfASpentShotFlyAtFiftyWithTheirOwnLife) {
  stage.SpawnTarget(D3DXVECTOR3(0.0f, 1.0f, -5.0f), 2.5f, 5.0f);
  Shoot(D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, -300.0f));
  StepShots();
  ASSERT_EQ(StageTestContext::Count(stage.world.effects), 10);
  for (const Actor* spark = stage.world.effects; spark; spark = spark->Next()) {
    EXPECT_EQ(spark->State().life, 2.0f);
    EXPECT_EQ(spark->State().size, D3DXVECTOR3(5.0f, 5.0f, 5.0f));
    const D3DXVECTOR3& v = spark->State().velocity;
    // 1.7321 is about the square root of 3: a speed of up to 50 along each axis gives a length of
    // up to 86.6.
    EXPECT_LE(D3DXVec3Length(&v), 50.0f * 1.7321f);
  }
}

TEST_F(PlayerShotTest, TouchesOnlyTheFirstOfTwoOverlappingEnemies) {
  TargetDummy* older = stage.SpawnTarget(D3DXVECTOR3(0.0f, 1.0f, -5.0f), 2.5f, 1.0f);
  stage.SpawnTarget(D3DXVECTOR3(0.5f, 1.0f, -5.0f), 2.5f, 1.0f);  // first in the list
  Shoot(D3DXVECTOR3(0.0f, 1.0f, -4.0f), D3DXVECTOR3(0.0f, 0.0f, -30.0f));
  StepShots();
  ASSERT_EQ(stage.world.enemies, older);
  // A shot touches one enemy per step. It keeps 2.3 - 1 = 1.3 after the first, enough to kill the
  // older one in the next step.
  EXPECT_TRUE(older->received.empty());
  StepShots();
  EXPECT_EQ(stage.world.enemies, nullptr);
}

TEST_F(PlayerShotTest, StillTradesWithAnEnemyInTheStepItLeaves) {
  TargetDummy* enemy = stage.SpawnTarget(D3DXVECTOR3(0.0f, 1.0f, 50.0f), 2.5f, 5.0f);
  Shoot(D3DXVECTOR3(0.0f, 1.0f, 48.0f), D3DXVECTOR3(0.0f, 0.0f, 300.0f));
  StepShots();
  EXPECT_FALSE(ShotsLeft());
  // The hit is still settled in the step that removes the shot, so the enemy is left with 2.7.
  EXPECT_FLOAT_EQ(enemy->State().life, 5.0f - ShotPower);
}

TEST_F(PlayerShotTest, EnemySpheresTurnWithTheEnemy) {
  TargetDummy* enemy = stage.SpawnTarget(D3DXVECTOR3(0.0f, 1.0f, -50.0f), 1.0f, 5.0f);
  enemy->State().spheres[0].offset = D3DXVECTOR3(0.0f, 0.0f, -5.0f);
  enemy->State().yaw = SinglePi;  // turned round, the sphere lies 5 nearer the camera
  // Placed where the sphere would be without the turn, at -50 - 5 = -55, so it must miss. The
  // second shot waits at -45, where the half turn really puts it.
  Shoot(D3DXVECTOR3(0.0f, 1.0f, -55.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  StepShots();
  EXPECT_EQ(enemy->State().life, 5.0f);
  Shoot(D3DXVECTOR3(0.0f, 1.0f, -45.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  StepShots();
  EXPECT_LT(enemy->State().life, 5.0f);
}

}  // namespace
