// Enemies of every kind: walking and floating on the course, turning to the
// runner, their volleys and rings, and what their destruction leaves.
#include "play/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/enemy_shot_kinds.h"
#include "play/explosion_sprite.h"
#include "play/imo_enemy.h"
#include "play/pickup_item.h"
#include "play/sasori_enemy.h"
#include "play/stage_object.h"
#include "play/tourou_enemy.h"
#include "stage_test_context.h"

namespace {

constexpr float Pi = 3.1415927f;

class EnemyTest : public ::testing::Test {
 protected:
  // Spawns as the course does: size 5, life 5, facing the camera.
  template <class T = Enemy>
  T* SpawnEnemy(const D3DXVECTOR3& position, double levelFactor = 1.0) {
    // Tests lean on these values. Life 5 is what a single blow of 5 uses up exactly, and yaw Pi is
    // also the first target yaw, so an enemy with no runner to aim at has nothing to turn through.
    ActorState spawn;
    stage.PrepareSpawn(spawn, position);
    spawn.size = D3DXVECTOR3(5.0f, 5.0f, 5.0f);
    spawn.life = 5.0f;
    spawn.yaw = Pi;
    spawn.levelFactor = levelFactor;
    return SpawnInto<T>(&stage.world.enemies, spawn);
  }

  // A stand-in for the runner that enemies aim at.
  Actor* PlaceRunner(const D3DXVECTOR3& position) {
    return stage.Spawn<TargetDummy>(&stage.world.players, position);
  }

  // Only the enemy list advances here. Shots, items and explosions stay where they were made, so
  // tests can count them and read their first state. A step may remove an enemy, so after one that
  // could, look at the list head and not at the old pointer.
  void StepEnemies(int count = 1) {
    for (int i = 0; i < count; ++i) stage.StepList(&stage.world.enemies);
  }

  int Shots() const { return StageTestContext::Count(stage.world.enemyShots); }

  StageTestContext stage;
};

TEST_F(EnemyTest, EachKindStartsWithItsModelAndTimers) {
  Enemy* regular = SpawnEnemy<Enemy>({0, 5, -100});
  Enemy* sasori = SpawnEnemy<SasoriEnemy>({0, 5, -100});
  Enemy* tourou = SpawnEnemy<TourouEnemy>({0, 5, -100});
  Enemy* imo = SpawnEnemy<ImoEnemy>({0, 5, -100});
  EXPECT_EQ(regular->MeshSlot(), MeshEnemy2);
  EXPECT_EQ(sasori->MeshSlot(), MeshSasori);
  EXPECT_EQ(tourou->MeshSlot(), MeshTourou);
  EXPECT_EQ(imo->MeshSlot(), MeshImo);
  // Both starting timers let the first volley go in the first step that may fire. A sasori then
  // resets its timer to 50.
  EXPECT_EQ(regular->FireTimer(), 0.01f);
  EXPECT_EQ(sasori->FireTimer(), 0.0f);
  for (const Enemy* enemy : {regular, sasori, tourou, imo}) {
    ASSERT_EQ(enemy->State().sphereCount, 1);
    EXPECT_EQ(enemy->State().spheres[0].radius, 2.5f);
    EXPECT_EQ(enemy->TargetYaw(), Pi);
    EXPECT_EQ(enemy->ShadowFloor(), -20.0f);
  }
}

TEST_F(EnemyTest, WalkersFallOntoTheCourseAndStandThere) {
  // Row 22 of the course, on the path at height 2.
  Enemy* enemy = SpawnEnemy<ImoEnemy>({5, 5, -200});
  StepEnemies(60);
  // It has 3 units to fall, from 5 to 2. The exact comparison holds only if landing sets the
  // height to that of the ground, since a fall in whole steps would end slightly above or below
  // it.
  EXPECT_EQ(enemy->State().position.y, 2.0f);
  EXPECT_TRUE(enemy->State().onGround);
  EXPECT_EQ(enemy->State().velocity.y, 0.0f);
  EXPECT_EQ(enemy->ShadowFloor(), -10.0f);
  EXPECT_FLOAT_EQ(enemy->AnimTime(), 60 * 3.5f * TestStep);
}

TEST_F(EnemyTest, TurnsTowardsTheRunnerAtEightTimesTheAngleLeftPerSecond) {
  PlaceRunner({0, 2, -20});
  Enemy* enemy = SpawnEnemy<ImoEnemy>({-50, 5, -200});
  StepEnemies();
  // Each step turns first and aims afterwards, so a turn uses the target found one step earlier.
  // That is why the yaw still equals Pi here while the target has already moved.
  EXPECT_EQ(enemy->State().yaw, Pi);  // the first step still turns to the spawn yaw
  const float dx = 50.0f, dz = 180.0f;
  // The runner is 50 to the side and 180 nearer, so the angle is acos(180 / 186.8), about 0.271,
  // and the target about -2.871. From Pi that is -6.012 the long way or +0.271 the short way.
  // Turning by 8 * 0.271 * TestStep, about 0.036, passes Pi, so a full turn comes off and the yaw
  // ends near -3.106.
  const float target = std::acos(dz / std::sqrt(dx * dx + dz * dz)) - Pi;
  EXPECT_FLOAT_EQ(enemy->TargetYaw(), target);
  StepEnemies();
  // The shorter way round from pi is through +pi, then the yaw wraps.
  EXPECT_FLOAT_EQ(enemy->State().yaw, Pi + (target + 2 * Pi - Pi) * 8.0f * TestStep - 2 * Pi);
  StepEnemies(100);
  EXPECT_NEAR(enemy->State().yaw, enemy->TargetYaw(), 1e-3f);
}

TEST_F(EnemyTest, ARunnerStraightAboveLeavesTheAimAsItWas) {
  Actor* runner = PlaceRunner({10, 2, -100});
  Enemy* enemy = SpawnEnemy<ImoEnemy>({0, 5, -100});
  StepEnemies();
  const float aim = enemy->TargetYaw();
  // With x and z equal, the horizontal distance is zero and the angle formula would divide 0 by 0.
  // The old aim has to be kept, because a NaN target would enter the yaw and stay there through
  // every later turn.
  runner->State().position = D3DXVECTOR3(enemy->State().position.x, 30.0f, enemy->State().position.z);
  StepEnemies(10);
  EXPECT_EQ(enemy->TargetYaw(), aim);
  EXPECT_TRUE(std::isfinite(enemy->State().yaw));
}

TEST_F(EnemyTest, WallsTurnTheBlockedAxisOfTheVelocityBack) {
  struct Case {
    bool wallBeside, wallAhead;
    float vx, vz;
  };
  for (const Case c : {Case{true, false, -30.0f, -30.0f}, Case{false, true, 30.0f, 30.0f},
                       Case{true, true, -30.0f, 30.0f}}) {
    // The ground is laid afresh for each case, since a wall left from the case before would block
    // an axis that should be free.
    stage.UseFlatGround(0.0f);
    stage.RaiseBlock(15.0f, -10.0f, 5.0f);  // the corner cell
    if (c.wallBeside) stage.RaiseBlock(15.0f, 0.0f, 5.0f);
    if (c.wallAhead) stage.RaiseBlock(5.0f, -10.0f, 5.0f);
    // At speed 30 one step covers about 0.5 on each axis, from (9.9, -4.9) to about (10.4, -5.4),
    // which crosses into the corner cell both ways at once. Each axis is judged by itself: a wall
    // beside reverses only x, a wall ahead only z. A reversed axis also keeps its old coordinate,
    // while the free one moves on.
    Enemy* enemy = SpawnEnemy<TourouEnemy>({9.9f, 0.0f, -4.9f});
    enemy->State().velocity = D3DXVECTOR3(30.0f, 0.0f, -30.0f);
    StepEnemies();
    EXPECT_EQ(enemy->State().velocity.x, c.vx) << c.wallBeside << c.wallAhead;
    EXPECT_EQ(enemy->State().velocity.z, c.vz) << c.wallBeside << c.wallAhead;
    EXPECT_EQ(enemy->State().position.x == 9.9f, c.vx < 0);
    EXPECT_EQ(enemy->State().position.z == -4.9f, c.vz > 0);
    delete enemy;
  }
}

TEST_F(EnemyTest, LeavesAtTheCourseBoundsWithoutLeavingAnything) {
  struct Case {
    D3DXVECTOR3 position;
    float ground, life;
    bool stays;
  };
  // The pairs mark which side of each limit counts as outside. Reaching 100 in x or 30 in z is
  // enough to leave, but a height of -10 or a life of 0 still stays, and only values below them
  // go. The ground is lowered along with the low cases so that it doesn't lift the enemy back into
  // bounds.
  for (const Case c : {Case{{100, 0, -50}, 0, 5, false}, Case{{-100, 0, -50}, 0, 5, false},
                       Case{{0, 0, 30}, 0, 5, false}, Case{{99, 0, 29}, 0, 5, true},
                       Case{{0, -10, -50}, -10, 5, true}, Case{{0, -10.5f, -50}, -20, 5, false},
                       Case{{0, 0, -50}, 0, 0, true}, Case{{0, 0, -50}, 0, -0.1f, false}}) {
    stage.UseFlatGround(c.ground);
    Enemy* enemy = SpawnEnemy<TourouEnemy>(c.position);
    enemy->State().life = c.life;
    StepEnemies();
    EXPECT_EQ(stage.world.enemies != nullptr, c.stays)
        << c.position.x << " " << c.position.y << " " << c.position.z;
    if (stage.world.enemies) delete stage.world.enemies;
  }
  // Leaving is not a kill: even the enemy removed for negative life gives no explosion, items or
  // score.
  EXPECT_EQ(stage.world.effects, nullptr);
  EXPECT_EQ(stage.world.pickupItems, nullptr);
  EXPECT_EQ(stage.scene->CountOf(MsgAddScore), 0);
}

TEST_F(EnemyTest, TheRegularEnemyWaitsUntilItIsWithin800) {
  stage.UseFlatGround(0.0f);
  Enemy* enemy = SpawnEnemy<Enemy>({0, 0, -1000});
  StepEnemies(100);
  EXPECT_EQ(Shots(), 0);
  // Out of range the timer stands still instead of running down, so the enemy arrives with its
  // first volley still due and fires in the very first step inside 800.
  EXPECT_EQ(enemy->FireTimer(), 0.01f);
  enemy->State().position.z = -799.0f;
  StepEnemies();
  EXPECT_EQ(Shots(), 5);
}

TEST_F(EnemyTest, RegularBurstsAreNineVolleysATenthOfASecondApart) {
  stage.UseFlatGround(0.0f);
  Enemy* enemy = SpawnEnemy<Enemy>({0, 0, -300});
  std::vector<int> volleys;
  for (int step = 1; step <= 450; ++step) {
    const int before = Shots();
    StepEnemies();
    // Shots are not stepped here, so their number can only grow and each rise marks one volley.
    if (Shots() > before) {
      EXPECT_EQ(Shots() - before, 5);
      volleys.push_back(step);
    }
  }
  // Nine volleys take a little over 50 steps and the pause about 200 more, so 450 steps are enough
  // to see the tenth. The assertion also guards the reads of volleys[8] and volleys[9] below.
  ASSERT_GE(volleys.size(), 10u);
  EXPECT_EQ(volleys[0], 1);
  for (int i = 1; i < 9; ++i) {
    const int gap = volleys[i] - volleys[i - 1];
    // A tenth of a second is slightly more than six steps, so the remainder adds up and now and
    // then costs a seventh.
    EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap;
  }
  // Then 5 of timer at 1.5 per second: 3.33 seconds of silence.
  EXPECT_NEAR((volleys[9] - volleys[8]) * TestStep, 5.0f / 1.5f, 2 * TestStep);
  (void)enemy;
}

TEST_F(EnemyTest, AVolleyIsFiveFallingShotsFannedAroundTheFacing) {
  stage.UseFlatGround(0.0f);
  Enemy* enemy = SpawnEnemy<Enemy>({0, 0, -300});
  StepEnemies();
  const float yaw = enemy->State().yaw;
  // New shots go to the head of the list, so the fan is read in reverse order of firing. With the
  // yaw near Pi, -100 * cos(yaw) is about +100: the shots fly towards the camera, and a spread of
  // 0.01 shifts them by about 1 unit for every 100 flown.
  const float spreads[5] = {0.01f, 0.005f, 0.0f, -0.005f, -0.01f};  // newest first
  int i = 0;
  for (const Actor* shot = stage.world.enemyShots; shot; shot = shot->Next(), ++i) {
    ASSERT_NE(dynamic_cast<const FallingShot*>(shot), nullptr);
    const ActorState& s = shot->State();
    EXPECT_FLOAT_EQ(s.velocity.x, -100.0f * std::sin(yaw + spreads[i]));
    EXPECT_FLOAT_EQ(s.velocity.z, -100.0f * std::cos(yaw + spreads[i]));
    EXPECT_EQ(s.velocity.y, 0.0f);
    EXPECT_EQ(s.life, 5.0f);
    EXPECT_EQ(s.size, D3DXVECTOR3(4.2f, 4.2f, 4.2f));
    EXPECT_EQ(s.position, enemy->State().position);
  }
  EXPECT_EQ(i, 5);
}

TEST_F(EnemyTest, ASasoriFiresARingAtOnceWhereverItIs) {
  stage.UseFlatGround(0.0f);
  SasoriEnemy* sasori = SpawnEnemy<SasoriEnemy>({0, 0, -1000});
  StepEnemies();
  ASSERT_EQ(Shots(), 17);
  const float yaw = sasori->State().yaw;
  // All seventeen shots share this common velocity, and each adds an offset of length 2 to it. The
  // ring therefore opens slowly while it flies forward as a whole.
  const D3DXVECTOR3 centre(-100.0f * std::sin(yaw), 1.0f, -100.0f * std::cos(yaw));
  for (const Actor* shot = stage.world.enemyShots; shot; shot = shot->Next()) {
    // Comparing typeid demands exactly EnemyShot, where a dynamic_cast would accept a derived shot
    // as well.
    EXPECT_EQ(typeid(*shot), typeid(EnemyShot));
    const D3DXVECTOR3 spread = shot->State().velocity - centre;
    EXPECT_NEAR(D3DXVec3Length(&spread), 2.0f, 1e-3f);
  }
  EXPECT_EQ(sasori->FireTimer(), 50.0f);
  StepEnemies(100);
  EXPECT_EQ(Shots(), 17);  // no countdown 1000 ahead
}

TEST_F(EnemyTest, ASasoriRingsAgainAfterAHundredSecondsOverTheLevelFactor) {
  stage.UseFlatGround(0.0f);
  SasoriEnemy* sasori = SpawnEnemy<SasoriEnemy>({0, 0, -400}, 2.0);
  StepEnemies();
  ASSERT_EQ(Shots(), 17);
  // 50 seconds at level factor 2.
  const int wait = static_cast<int>(50.0f / TestStep);
  // The timer starts at 50 and falls by half the level factor per second, so factor 2 takes 50
  // seconds. Stopping five steps short and then going five past leaves room for the rounding that
  // about 3000 small subtractions build up.
  StepEnemies(wait - 5);
  EXPECT_EQ(Shots(), 17);
  StepEnemies(10);
  EXPECT_EQ(Shots(), 34);
  (void)sasori;
}

TEST_F(EnemyTest, ImoAndTourouNeverShoot) {
  stage.UseFlatGround(0.0f);
  SpawnEnemy<ImoEnemy>({0, 0, -100});
  SpawnEnemy<TourouEnemy>({20, 5, -100});
  // About eight seconds, longer than a regular enemy's whole burst and pause, and both stand well
  // within its firing range.
  StepEnemies(500);
  EXPECT_EQ(Shots(), 0);
}

TEST_F(EnemyTest, ATourouSpinsAndFloatsAtItsHeight) {
  stage.UseFlatGround(0.0f);
  TourouEnemy* tourou = SpawnEnemy<TourouEnemy>({0, 5, -100});
  StepEnemies();
  EXPECT_FLOAT_EQ(tourou->State().yaw, Pi + TestStep - 2 * Pi);  // wraps at pi already
  StepEnemies(100);
  EXPECT_EQ(tourou->State().position.y, 5.0f);
  EXPECT_EQ(tourou->State().velocity.y, 0.0f);
  EXPECT_NEAR(tourou->State().yaw, Pi + 101 * TestStep - 2 * Pi, 1e-4f);
}

TEST_F(EnemyTest, ATourouStepsUpOntoLowGroundForGood) {
  stage.UseFlatGround(0.0f);
  stage.RaiseBlock(15.0f, 0.0f, 1.0f);
  TourouEnemy* tourou = SpawnEnemy<TourouEnemy>({9.9f, 0.0f, 0.0f});
  // One step carries it over the edge of the block, and a rise of 1 is climbed where a rise of 5
  // turns it back. The next 30 steps take it about 15 units further, beyond the block, yet it
  // keeps the height because it has no fall.
  tourou->State().velocity.x = 30.0f;
  StepEnemies();
  EXPECT_EQ(tourou->State().position.y, 1.0f);
  StepEnemies(30);
  EXPECT_EQ(tourou->State().position.y, 1.0f);
}

TEST_F(EnemyTest, AYawOfExactlyPiIsNotWrapped) {
  stage.UseFlatGround(0.0f);
  Enemy* enemy = SpawnEnemy<ImoEnemy>({0, 0, -100});
  StepEnemies();
  EXPECT_EQ(enemy->State().yaw, Pi);
}

TEST_F(EnemyTest, EveryKindKilledLeavesNineItemsTwoExplosionsAndItsScore) {
  // The message does its work at once and leaves the enemy in the list, so its position can still
  // be compared before the test deletes it. The scores and sounds of all four kills add up in the
  // shared stage and are checked at the end.
  auto kill = [&](Enemy* enemy) {
    enemy->Message(0.0f, MsgKill, &stage.world);
    EXPECT_EQ(StageTestContext::Count(stage.world.pickupItems), 9);
    for (const Actor* item = stage.world.pickupItems; item; item = item->Next()) {
      const ActorState& s = item->State();
      EXPECT_EQ(s.life, 500.0f);
      EXPECT_EQ(s.stateCode, ItemStateWaiting);
      EXPECT_NEAR(D3DXVec3Length(&s.velocity), 20.0f, 1e-4f);
      EXPECT_EQ(s.position, enemy->State().position);
    }
    ASSERT_EQ(StageTestContext::Count(stage.world.effects), 2);
    // The newest explosion heads the list, so the upper one was made second.
    const ActorState& upper = stage.world.effects->State();
    const ActorState& lower = stage.world.effects->Next()->State();
    EXPECT_EQ(lower.position.y, enemy->State().position.y + 1.0f);
    EXPECT_EQ(lower.size, D3DXVECTOR3(20.0f, 0.0f, 20.0f));
    EXPECT_EQ(upper.position.y, enemy->State().position.y + 3.5f);
    EXPECT_EQ(upper.size, D3DXVECTOR3(10.0f, 10.0f, 10.0f));
    EXPECT_EQ(upper.life, 8.0f);
    delete enemy;
    // Deleting an actor unlinks it and moves the head on, which is what ends this loop. Empty
    // lists let the next kill count from zero.
    for (Actor** head : {&stage.world.pickupItems, &stage.world.effects}) {
      while (*head) delete *head;
    }
  };
  kill(SpawnEnemy<Enemy>({0, 2, -100}));
  kill(SpawnEnemy<SasoriEnemy>({0, 2, -100}));
  kill(SpawnEnemy<TourouEnemy>({0, 7, -100}));
  kill(SpawnEnemy<ImoEnemy>({0, 2, -100}));
  EXPECT_EQ(stage.scene->ValuesOf(MsgAddScore), (std::vector<float>{500.0f, 500.0f, 500.0f, 500.0f}));
  EXPECT_EQ(stage.Plays(SoundBreak), 4);
}

TEST_F(EnemyTest, AStrikeShowerGrowsWithTheCombo) {
  // Items of the shower by combo count, 0 to 26.
  const int expected[] = {0,   0,   27,  44,  60,  70,  75,  96,  102, 126, 133, 140, 147, 176,
                          184, 192, 216, 225, 234, 243, 243, 280, 290, 290, 300, 330, 216};
  // The message value is the combo count. Combos 0 and 1 drop no items but still give the
  // explosions, sound and score. The count peaks at 330 for 25 and falls back to 216 at 26, the
  // same as at 30, while the speed keeps rising by 20 per combo, up to 600 at 30.
  for (int combo = 0; combo <= 26; ++combo) {
    Enemy* enemy = SpawnEnemy<Enemy>({0, 2, -100});
    enemy->Message(static_cast<float>(combo), MsgMeleeHit, &stage.world);
    EXPECT_EQ(StageTestContext::Count(stage.world.pickupItems), expected[combo]) << "combo " << combo;
    for (const Actor* item = stage.world.pickupItems; item; item = item->Next()) {
      EXPECT_NEAR(D3DXVec3Length(&item->State().velocity), 20.0f * combo, 1e-3f * combo);
      EXPECT_EQ(item->State().life, 500.0f);
    }
    EXPECT_EQ(StageTestContext::Count(stage.world.effects), 2);
    delete enemy;
    for (Actor** head : {&stage.world.pickupItems, &stage.world.effects}) {
      while (*head) delete *head;
    }
  }
  EXPECT_EQ(stage.Plays(SoundBreak2), 27);
  EXPECT_EQ(stage.scene->CountOf(MsgAddScore), 27);
  Enemy* enemy = SpawnEnemy<Enemy>({0, 2, -100});
  enemy->Message(30.0f, MsgMeleeHit, &stage.world);
  EXPECT_EQ(StageTestContext::Count(stage.world.pickupItems), 216);
  EXPECT_NEAR(D3DXVec3Length(&stage.world.pickupItems->State().velocity), 600.0f, 0.01f);
}

TEST_F(EnemyTest, DamageToExactlyZeroKeepsTheEnemy) {
  stage.UseFlatGround(0.0f);
  Enemy* enemy = SpawnEnemy<ImoEnemy>({0, 0, -100});
  enemy->Message(5.0f, MsgDamage, &stage.world);
  EXPECT_EQ(enemy->State().life, 0.0f);
  StepEnemies();
  ASSERT_EQ(stage.world.enemies, enemy);
  // Damage only lowers the life, here to -0.5. The removal waits for the next step.
  enemy->Message(0.5f, MsgDamage, &stage.world);
  StepEnemies();
  EXPECT_EQ(stage.world.enemies, nullptr);
  EXPECT_EQ(stage.world.effects, nullptr);
  EXPECT_EQ(stage.scene->CountOf(MsgAddScore), 0);
}

TEST_F(EnemyTest, EnemiesScrollWithTheCourse) {
  stage.UseFlatGround(0.0f);
  stage.scene->State().position.z = -4.0f;
  Enemy* enemy = SpawnEnemy<TourouEnemy>({0, 0, -100});
  StepEnemies();
  // The scene's z is subtracted whole in each step and not scaled by the step time: -100 - (-4) =
  // -96.
  EXPECT_EQ(enemy->State().position.z, -96.0f);
}

}  // namespace
