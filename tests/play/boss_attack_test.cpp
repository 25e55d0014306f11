// Where each boss pattern's shots start, how they fly and how big they are,
// for one volley of each pattern fired at a boss placed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/bekura_boss.h"
#include "play/bone_boss.h"
#include "play/enemy_shot_kinds.h"
#include "play/eye_boss.h"
#include "play/stage_object.h"
#include "arithmetic/single_precision.h"
#include "stage_test_context.h"

namespace {

// Opens the phase and the roll for a test to set.
template <class Boss>
class PlacedBoss : public Boss {
 public:
  using Boss::Boss;
  using Boss::phase;
};

// Each test calls a boss's attack method once, directly, so movement and phase changes from
// ordinary stepping do not disturb the numbers. Fired() then gives the shots in firing order and
// ExpectShot compares them one by one, which makes the order within a volley part of what is
// tested.
class BossAttackTest : public ::testing::Test {
 protected:
  BossAttackTest() { stage.UseFlatGround(0.0f); }

  // The phase is written after the spawn, so a boss starts in any phase without playing through
  // the earlier ones. It matters most for the bones, whose one Fire method gives a ring or a
  // triple according to the phase.
  template <class Boss>
  PlacedBoss<Boss>* Place(std::uint16_t phase, float roll = 0.0f) {
    ActorState spawn;
    stage.PrepareSpawn(spawn, Where);
    spawn.size = D3DXVECTOR3(10.0f, 10.0f, 10.0f);
    spawn.yaw = SinglePi;
    spawn.roll = roll;
    auto* boss = SpawnInto<PlacedBoss<Boss>>(&stage.world.enemies, spawn);
    boss->phase = phase;
    return boss;
  }

  // The shots in the order they were fired: the list holds the newest first.
  std::vector<const Actor*> Fired() const {
    std::vector<const Actor*> shots;
    // Putting each shot in front of those already gathered reverses the list, so shots[0] is the
    // first one fired.
    for (const Actor* shot = stage.world.enemyShots; shot != nullptr; shot = shot->Next())
      shots.insert(shots.begin(), shot);
    return shots;
  }

  static void ExpectShot(const Actor* shot, const D3DXVECTOR3& position, const D3DXVECTOR3& velocity, float size,
                         float life) {
    // Position and velocity come out of sines and cosines, hence the tolerances; size and life are
    // plain constants and must match exactly.
    const ActorState& s = shot->State();
    EXPECT_NEAR(s.position.x, position.x, 1e-4f);
    EXPECT_NEAR(s.position.y, position.y, 1e-4f);
    EXPECT_NEAR(s.position.z, position.z, 1e-4f);
    EXPECT_NEAR(s.velocity.x, velocity.x, 1e-3f);
    EXPECT_NEAR(s.velocity.y, velocity.y, 1e-3f);
    EXPECT_NEAR(s.velocity.z, velocity.z, 1e-3f);
    EXPECT_EQ(s.size, D3DXVECTOR3(size, size, size));
    EXPECT_EQ(s.life, life);
  }

  // One unit from the boss along angle t.
  static D3DXVECTOR3 Offset(float t) { return D3DXVECTOR3(Where.x - std::sin(t), Where.y - std::cos(t), Where.z); }

  static inline const D3DXVECTOR3 Where{10.0f, 30.0f, -300.0f};
  StageTestContext stage;
};

TEST_F(BossAttackTest, TheEyesTurningRingFallsOutwardWithClimbersWhereItPointsUp) {
  auto* eye = Place<EyeBoss>(3, 0.5f);
  eye->AttackPhase3(TestStep, &stage.world);
  // The roll moves on by 2 radians per second before the shots leave, so the ring is expected at
  // the new roll, not at the 0.5 it was placed with.
  const float roll = 0.5f + 2.0f * TestStep;
  EXPECT_FLOAT_EQ(eye->State().roll, roll);
  const std::vector<const Actor*> shots = Fired();
  size_t i = 0;
  for (int k = 0; k <= 16; ++k) {
    // Both ends of the circle are included, so k = 0 and k = 16 point the same way. They differ
    // only in z speed, which follows a rather than t: about -2.57 for the first and 0.57 for the
    // last.
    const float a = -SinglePi + k * SinglePi / 8.0f, t = a + roll;
    const D3DXVECTOR3 velocity(-80.0f * std::sin(t), -80.0f * std::cos(t), a / 2.0f - 1.0f);
    ASSERT_LT(i, shots.size());
    EXPECT_NE(dynamic_cast<const FallingShot*>(shots[i]), nullptr);
    ExpectShot(shots[i++], Offset(t), velocity, 4.2f, 8.0f);
    // A direction that points up gets a second shot with the same start and velocity that is not a
    // FallingShot. At k = 0, t is about -2.6, its cosine is negative, and the upward speed is near
    // 70, so a pair is expected.
    if (velocity.y > 0.0f) {
      EXPECT_EQ(dynamic_cast<const FallingShot*>(shots[i]), nullptr);
      ExpectShot(shots[i++], Offset(t), velocity, 4.2f, 8.0f);
    }
  }
  // The pairs make the total depend on the roll, so the running index is compared with the size to
  // show that nothing else was fired.
  EXPECT_EQ(i, shots.size());
  // The interval is added to what the timer had left, not set afresh, so the overshoot below zero
  // shortens the next wait.
  EXPECT_FLOAT_EQ(eye->FireTimer(), 0.01f - TestStep + 0.3f);
}

TEST_F(BossAttackTest, TheEyesConeWidensTowardTheCamera) {
  Place<EyeBoss>(4)->AttackPhase4(TestStep, &stage.world);
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    const float a = -SinglePi + k * SinglePi / 20.0f;
    // The sideways speeds form a circle of radius 8.5 about a point moving down at 10, so y runs
    // from -1.5 at k = 0 to -18.5 at k = 20. All share z speed 80, so the circle grows as it nears
    // the camera.
    ExpectShot(shots[k], Where, D3DXVECTOR3(-8.5f * std::sin(a), -10.0f - 8.5f * std::cos(a), 80.0f), 4.2f, 8.0f);
  }
}

TEST_F(BossAttackTest, TheEyesSpoutsFlyStraightAtTheCamera) {
  Place<EyeBoss>(5)->AttackPhase5(TestStep, &stage.world);
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 3u);
  const float sideSpeeds[] = {0.0f, -1.0f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(dynamic_cast<const SpoutShot*>(shots[i]), nullptr);
    ExpectShot(shots[i], Where, D3DXVECTOR3(sideSpeeds[i], 0.0f, 130.0f), 8.2f, 8.0f);
  }
}

TEST_F(BossAttackTest, TheBonesRingSpreadsSlowlyFromItsCentre) {
  Place<BoneBoss>(BonePhaseCircle)->Fire(TestStep, &stage.world);
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 129u);
  // 129 shots, not 128, because the first and last directions coincide.
  for (int k = 0; k <= 128; ++k) {
    const float a = -SinglePi + k * SinglePi / 64.0f;
    ExpectShot(shots[k], Offset(a), D3DXVECTOR3(-30.0f * std::sin(a), -30.0f * std::cos(a), 2.0f), 4.2f, 5.0f);
  }
}

TEST_F(BossAttackTest, TheBonesTriplesFollowItsFacing) {
  auto* bone = Place<BoneBoss>(BonePhaseSpin);
  // A yaw of 1 replaces the spawn's half turn, where the sine is almost 0 and a wrong x speed
  // could go unseen. The middle shot should now fly at about (-84.1, 10, -54.0), with the others a
  // quarter radian to either side.
  bone->State().yaw = 1.0f;
  bone->Fire(TestStep, &stage.world);
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 3u);
  const D3DXVECTOR3 below(Where.x, Where.y - 2.0f, Where.z);
  ExpectShot(shots[0], below, D3DXVECTOR3(-100.0f * std::sin(1.0f), 10.0f, -100.0f * std::cos(1.0f)), 4.2f, 5.0f);
  ExpectShot(shots[1], below, D3DXVECTOR3(-100.0f * std::sin(0.75f), 0.5f, -100.0f * std::cos(0.75f)), 4.2f, 5.0f);
  ExpectShot(shots[2], below, D3DXVECTOR3(-100.0f * std::sin(1.25f), 0.5f, -100.0f * std::cos(1.25f)), 4.2f, 5.0f);
  for (const Actor* shot : shots) EXPECT_NE(dynamic_cast<const FallingShot*>(shot), nullptr);
}

TEST_F(BossAttackTest, TheLastBossRingsAllStartAtTheSameAngle) {
  auto* bekura = Place<BekuraBoss>(BekuraPhaseBob, 1.0f);
  bekura->AttackPhase2(TestStep, &stage.world);
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 32u);
  for (int k = 0; k < 32; ++k) {
    // This ring stops one step short of the full circle, so no direction repeats. The angles leave
    // out the roll of 1 given above, which must also come through unchanged.
    const float a = -SinglePi + k * SinglePi / 16.0f;
    ExpectShot(shots[k], Offset(a), D3DXVECTOR3(-70.0f * std::sin(a), -60.0f * std::cos(a), 100.0f), 4.2f, 8.0f);
  }
  EXPECT_EQ(bekura->State().roll, 1.0f);
  EXPECT_EQ(bekura->VolleyCount(), 1.0f);
}

TEST_F(BossAttackTest, TheLastBossSideFansRiseBesideItAtTheLastRingShotsHeight) {
  struct Case {
    std::uint16_t phase;
    int ring;
    float speedZ;
  };
  for (const Case c : {Case{3, 17, 0.0f}, Case{4, 8, 50.0f}}) {
    SCOPED_TRACE(c.phase);
    auto* bekura = Place<BekuraBoss>(c.phase);
    c.phase == 3 ? bekura->AttackPhase3(TestStep, &stage.world) : bekura->AttackPhase4(TestStep, &stage.world);
    const float roll = 2.0f * TestStep;
    const std::vector<const Actor*> shots = Fired();
    // The fans are the last 22 shots, 11 pairs. Checking the size first keeps the unsigned
    // subtraction below from wrapping round.
    ASSERT_GE(shots.size(), 22u);
    const size_t fans = shots.size() - 22;
    // The ring of 17 ends at pi plus the roll, the ring of 8 at three quarters of pi plus the
    // roll. The fans take their height from that last shot, about 31 and 30.7 for a boss at 30.
    const float lastT = -SinglePi + (c.ring - 1) * 2.0f * SinglePi / (c.ring == 17 ? 16.0f : 8.0f) + roll;
    const D3DXVECTOR3 ringVelocity(-40.0f * std::sin(lastT), -50.0f * std::cos(lastT), c.speedZ);
    ExpectShot(shots[fans - 1], Offset(lastT), ringVelocity, 4.2f, 8.0f);
    for (int k = 0; k < 11; ++k) {
      const float b = -0.5f + 0.1f * k;
      const D3DXVECTOR3 velocity(50.0f * std::sin(b), 50.0f, 50.0f * std::cos(b));
      const float height = Offset(lastT).y;
      ExpectShot(shots[fans + 2 * k], D3DXVECTOR3(Where.x + 20.0f, height, Where.z), velocity, 4.2f, 8.0f);
      ExpectShot(shots[fans + 2 * k + 1], D3DXVECTOR3(Where.x - 20.0f, height, Where.z), velocity, 4.2f, 8.0f);
    }
    EXPECT_FLOAT_EQ(bekura->FireTimer(), 0.01f - TestStep + 0.5f);
    while (stage.world.enemyShots) delete stage.world.enemyShots;
    // The next case counts its shots from an empty list, so this boss and its shots must go first.
    // The pointers in shots are dead from here on.
    delete bekura;
  }
}

TEST_F(BossAttackTest, TheLastBossCrossesTurnBothWaysBesideItsFansAndSpouts) {
  auto* bekura = Place<BekuraBoss>(BekuraPhaseWideOrbit, 0.25f);
  bekura->AttackPhase5(TestStep, &stage.world);
  const float roll = 0.25f + TestStep;
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 8u + 12u + 3u);
  for (int k = 0; k < 4; ++k) {
    for (int m = 0; m < 2; ++m) {
      // Each of the four arms fires twice, first turned back by the roll and then forward by it,
      // so the two crosses turn opposite ways.
      const float t = -SinglePi + k * SinglePi / 2.0f + (m == 0 ? -roll : roll);
      ExpectShot(shots[2 * k + m], Offset(t), D3DXVECTOR3(-50.0f * std::sin(t), -50.0f * std::cos(t), 150.0f), 4.2f,
                 8.0f);
    }
  }
  // The last cross shot is the forward-turned one of the fourth arm, at half pi plus the roll,
  // which puts the fans about a quarter unit above the boss.
  const float height = Offset(-SinglePi + 3 * SinglePi / 2.0f + roll).y;
  for (int k = 0; k < 6; ++k) {
    // This fan is not symmetric: b runs from -0.25 to about 0.17.
    const float b = -0.25f + k / 12.0f;
    const D3DXVECTOR3 velocity(50.0f * std::sin(b), 80.0f, 50.0f * std::cos(b));
    ExpectShot(shots[8 + 2 * k], D3DXVECTOR3(Where.x + 20.0f, height, Where.z), velocity, 4.2f, 8.0f);
  }
  const float spoutSpeeds[] = {0.0f, 40.5f, -40.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(dynamic_cast<const SpoutShot*>(shots[20 + i]), nullptr);
    ExpectShot(shots[20 + i], Where, D3DXVECTOR3(spoutSpeeds[i], 0.0f, 50.0f), 8.0f, 8.0f);
  }
}

TEST_F(BossAttackTest, TheChargingBossDropsBigDropletsJustBehindIt) {
  auto* bekura = Place<BekuraBoss>(BekuraPhaseCharge);
  bekura->AttackPhase6(TestStep, &stage.world);
  const std::vector<const Actor*> shots = Fired();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(dynamic_cast<const DropletShot*>(shots[0]), nullptr);
  ExpectShot(shots[0], D3DXVECTOR3(Where.x, Where.y, Where.z + 5.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f), 10.2f, 8.0f);
  // The step is taken off twice in this one call, yet only one droplet comes out.
  EXPECT_FLOAT_EQ(bekura->FireTimer(), 0.01f - 2.0f * TestStep + 0.05f);
}

}  // namespace
