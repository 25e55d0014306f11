// The runner on the real course: running, braking, steering, jumps, falls,
// strikes, volleys, damage and dying, stepped with chosen inputs.
#include "play/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stage_test_context.h"

namespace {

// The runner's start point on the course, where the ground is at height 2.
const D3DXVECTOR3 StandPoint(0.0f, 2.0f, -20.0f);

// Holds a stage with one runner in its players list. A test sets state through Runner() or
// stage.input, steps the runner and checks the outcome, so it does not depend on real time or a
// real keyboard.
class PlayerTest : public ::testing::Test {
 protected:
  // The ground flag is not assumed here: a test that needs the runner standing calls Settle()
  // first.
  PlayerTest() { runner = stage.Spawn<Player>(&stage.world.players, StandPoint); }

  // Returns a reference to the live state, so a position or speed written through it is what the
  // next step starts from.
  ActorState& Runner() { return runner->State(); }

  // One step of the runner alone.
  void StepRunner(int count = 1) {
    // EndStep() follows each single step, not the whole batch, so many steps in one call act like
    // as many calls.
    for (int i = 0; i < count; ++i) {
      stage.StepList(&stage.world.players);
      stage.EndStep();
    }
  }

  // Stands the runner on the ground where it is.
  void Settle() {
    // The bound of 200 steps keeps a runner that never lands from hanging the test. A fatal
    // assertion returns only from this helper: the calling test is marked failed but still runs
    // on.
    for (int i = 0; i < 200 && !Runner().onGround; ++i) StepRunner();
    ASSERT_TRUE(Runner().onGround);
  }

  // What a draw does when the legs' animation sets last period seconds.
  void DrawLegs(float period) {
    // FollowAnimation() takes a time that differs from AnimTime() as the end of a cycle. With
    // period 0.3, a time of 0.31 goes back as 0.01 and ends the cycle, while 0.29 goes back
    // unchanged and does not. At most one period is taken off.
    const float time = runner->AnimTime();
    runner->FollowAnimation(time > period ? time - period : time);
  }

  StageTestContext stage;
  // Points at the actor in the stage's players list. Tests that run the runner to its end watch
  // stage.world.players and leave this pointer alone once that list is empty.
  Player* runner = nullptr;
};

// No step has run, so these are the values set at construction. The strike sphere has no reach
// until the step after a strike begins.
TEST_F(PlayerTest, StartsWithTwoSpareLivesAndThreeSpheres) {
  EXPECT_EQ(Runner().life, 2.0f);
  EXPECT_EQ(Runner().size, D3DXVECTOR3(3.0f, 3.0f, 3.0f));
  ASSERT_EQ(Runner().sphereCount, 3);
  EXPECT_EQ(Runner().spheres[RunnerSphereBody].radius, 0.0f);
  EXPECT_EQ(Runner().spheres[RunnerSphereStrike].radius, 0.0f);
  EXPECT_EQ(Runner().spheres[RunnerSphereMagnet].radius, 10.0f);
  EXPECT_EQ(runner->SpeedLimit(), 120.0f);
}

TEST_F(PlayerTest, FallsFromTheStartHeightOntoTheCourse) {
  Runner().position.y = 50.0f;
  Settle();
  // The exact comparison holds only because landing sets the height to that of the ground, instead
  // of leaving the runner where its last falling step ended.
  EXPECT_EQ(Runner().position.y, 2.0f);
  EXPECT_EQ(Runner().groundHeight, 2.0f);
  EXPECT_EQ(Runner().velocity.y, 0.0f);
  EXPECT_TRUE(runner->AirJumpReady());
}

TEST_F(PlayerTest, StandsUntilUpThenSpeedsUpToTheTopSpeedByItself) {
  Settle();
  StepRunner(100);
  EXPECT_EQ(Runner().velocity.z, 0.0f);
  EXPECT_EQ(Runner().position.z, StandPoint.z);

  // One step with up held is enough: the next 59 run without input, yet the speed is that of 60
  // steps at 80 per second.
  stage.input.upDown = 1.0f;
  StepRunner();
  stage.input.upDown = 0.0f;
  StepRunner(59);
  EXPECT_NEAR(Runner().velocity.z, 80.0f * 60 * TestStep, 1e-3f);
  // Forward speed is positive while the course runs towards negative z, so running lowers
  // position.z.
  EXPECT_LT(Runner().position.z, StandPoint.z);

  // Above the limit it loses 120 per second against the 80 it gains.
  StepRunner(300);
  // The speed can pass 120 by at most one step's gain of 80 * TestStep. The step after that has a
  // net loss of 40 * TestStep, so the speed swings within this narrow band.
  EXPECT_GT(Runner().velocity.z, 120.0f - 40.0f * TestStep);
  EXPECT_LE(Runner().velocity.z, 120.0f + 80.0f * TestStep);
  // Reaching 120 at 80 per second takes 1.5 seconds, enough to cover 90 units, yet the runner's
  // own z ends at most 14 from its start at -20. Its position is held back while its speed is not.
  EXPECT_GE(Runner().position.z, -34.0f);
}

TEST_F(PlayerTest, DownBrakesOnlyAboveFourFifthsOfTheLimit) {
  Settle();
  stage.input.upDown = -1.0f;
  // Four fifths of the limit of 120 is 96: a runner at 90 still speeds up with down held, and one
  // at 110 is braked.
  Runner().velocity.z = 90.0f;
  StepRunner();
  EXPECT_FLOAT_EQ(Runner().velocity.z, 90.0f + 80.0f * TestStep);

  Runner().velocity.z = 110.0f;
  StepRunner();
  const float sped = 110.0f + 80.0f * TestStep;
  // The gain comes first and the brake then takes five times the raised speed. The other order
  // would give a slightly different number.
  EXPECT_FLOAT_EQ(Runner().velocity.z, sped - 5.0f * sped * TestStep);
}

TEST_F(PlayerTest, SteeringGrowsWithTheForwardSpeed) {
  Settle();
  struct Case {
    float leftRight, forward, sideways;
  };
  // The values fit 15 + forward / 20: 15 at rest and 15 + 5 = 20 at 100. Exactly 20 also means
  // that steering reads the forward speed before this step's gain is added.
  for (const Case c : {Case{1.0f, 0.0f, 15.0f}, Case{1.0f, 100.0f, 20.0f}, Case{-1.0f, 100.0f, -20.0f},
                       Case{0.0f, 100.0f, 0.0f}}) {
    // Sideways speed is replaced, not added up: the last case is back at 0 right after -20.
    stage.input.leftRight = c.leftRight;
    Runner().velocity.z = c.forward;
    StepRunner();
    EXPECT_FLOAT_EQ(Runner().velocity.x, c.sideways) << "left/right " << c.leftRight << " at " << c.forward;
  }
}

TEST_F(PlayerTest, SteeringStopsAtTheWallBesideThePath) {
  Settle();
  stage.input.leftRight = 1.0f;  // left is +x
  StepRunner(300);
  // The wall of the path starts at x 40.
  EXPECT_LT(Runner().position.x, 40.0f);
  // Pressed against the wall for many steps, the runner ends less than 1 short of it, and its
  // unchanged height shows that the wall blocks it and does not lift it.
  EXPECT_GT(Runner().position.x, 39.0f);
  EXPECT_EQ(Runner().position.y, 2.0f);
}

TEST_F(PlayerTest, JumpsOnceFromTheGroundAndOnceMoreInTheAir) {
  Settle();
  stage.input.jump = 1;
  StepRunner();
  // The fall of 100.5 per second already acts in the step of the jump, so one step of it is
  // missing from the jump speed.
  EXPECT_FLOAT_EQ(Runner().velocity.y, RunnerJumpSpeed - 100.5f * TestStep);
  EXPECT_FALSE(Runner().onGround);
  EXPECT_EQ(runner->AnimSet(), AnimJump);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 0);

  // Letting go in between makes the next 1 a new press.
  stage.input.jump = 0;
  StepRunner(10);
  stage.input.jump = 1;
  StepRunner();
  // The same value as after the first jump, although ten steps of falling speed lie between: the
  // air jump replaces the vertical speed and does not add to what is left of it.
  EXPECT_FLOAT_EQ(Runner().velocity.y, RunnerJumpSpeed - 100.5f * TestStep);
  EXPECT_FALSE(runner->AirJumpReady());
  EXPECT_FLOAT_EQ(Runner().pitch, 6.2831855f);  // a somersault, unwound from the next step on
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 8);
  EXPECT_EQ(stage.Plays(SoundHa), 1);
  EXPECT_EQ(stage.clips[SoundHa].lastFlags, 128u);

  // A third press in the air does nothing.
  stage.input.jump = 0;
  StepRunner();
  // Taken just before the third press, so the only change still expected is one more step of
  // falling.
  const float rising = Runner().velocity.y;
  stage.input.jump = 1;
  StepRunner();
  EXPECT_FLOAT_EQ(Runner().velocity.y, rising - 100.5f * TestStep);

  stage.input.jump = 0;
  Settle();
  // Landing is what gives the air jump back.
  EXPECT_TRUE(runner->AirJumpReady());
  EXPECT_EQ(Runner().position.y, 2.0f);
}

TEST_F(PlayerTest, FallingBelowTheCourseEndsTheRun) {
  Runner().position = D3DXVECTOR3(-90.0f, 0.0f, -20.0f);  // a pit beside the path
  int steps = 0;
  while (stage.world.players && steps < 200) {
    // Checked before each step, so the message can only come from the very step that takes the
    // runner out of the list.
    EXPECT_EQ(stage.scene->CountOf(MsgRunOver), 0);
    StepRunner();
    ++steps;
  }
  EXPECT_EQ(stage.world.players, nullptr);
  EXPECT_EQ(stage.scene->CountOf(MsgRunOver), 1);
}

TEST_F(PlayerTest, FallingOutLeavesNoLife) {
  Runner().position = D3DXVECTOR3(-90.0f, -9.0f, -20.0f);
  Runner().velocity.y = -100.0f;
  stage.world.pendingDelete = nullptr;
  // Update() is called directly, without EndStep(), so the runner is still there to be read after
  // it has been put up for deletion. The test sets and clears pendingDelete by hand around this
  // call.
  runner->Update(&stage.input, TestStep, &stage.world, &stage.grid);
  EXPECT_EQ(Runner().life, 0.0f);
  EXPECT_EQ(stage.world.pendingDelete, runner);
  stage.world.pendingDelete = nullptr;
}

TEST_F(PlayerTest, StrikeHitsAnEnemyInReachOnTheGround) {
  Settle();
  // Five units ahead, as the runner faces negative z.
  TargetDummy* enemy = stage.SpawnTarget(StandPoint + D3DXVECTOR3(0.0f, 0.0f, -5.0f), 2.5f, 5.0f);
  stage.input.shot = 1;
  // The press only starts the strike. The hit and its rewards come in the second step, which is
  // why the forward speed is noted between the two.
  StepRunner();
  EXPECT_TRUE(runner->StrikeActive());
  EXPECT_EQ(runner->AnimSet(), AnimStrike);
  ASSERT_EQ(stage.world.enemies, enemy);  // the strike sphere lives from the next step
  EXPECT_EQ(Runner().spheres[RunnerSphereStrike].radius, 0.0f);

  const float forward = Runner().velocity.z;
  StepRunner();
  EXPECT_EQ(stage.world.enemies, nullptr);
  // A hit on the ground leaves the combo at 0; only hits in the air are seen to raise it.
  EXPECT_EQ(runner->Combo(), 0);
  EXPECT_FLOAT_EQ(runner->DashTime(), 10.0f - TestStep);  // the dash clock runs in the same step
  EXPECT_EQ(runner->SpeedLimit(), 140.0f);
  EXPECT_GE(Runner().velocity.z, forward + 10.0f);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 73);
  EXPECT_EQ(stage.Plays(SoundDash), 1);
  // Any one of the three shouts may play, but exactly one of them.
  EXPECT_EQ(stage.Plays(SoundYa) + stage.Plays(SoundOharai) + stage.Plays(SoundHai), 1);
  // With its centre 5 ahead and a radius of 12, the sphere also reaches 7 behind the runner.
  EXPECT_EQ(Runner().spheres[RunnerSphereStrike].radius, 12.0f);
  EXPECT_FLOAT_EQ(Runner().spheres[RunnerSphereStrike].offset.z, -5.0f);
}

TEST_F(PlayerTest, StrikeMessageCarriesTheComboAndDeletesTheEnemy) {
  // A recording enemy, checked before the runner deletes it.
  struct Observed : TargetDummy {
    using TargetDummy::TargetDummy;
    // The enemy is gone once the hit step ends, so its messages are copied out here. The log
    // pointer is used without a null check and must be set right after the spawn.
    ~Observed() override { *log = received; }
    std::vector<RecordingScene::Received>* log = nullptr;
  };
  std::vector<RecordingScene::Received> log;
  // High up and falling, so the strike happens in the air and counts for the combo.
  Runner().position.y = 20.0f;
  Runner().velocity.y = -5.0f;
  Observed* enemy = stage.Spawn<Observed>(&stage.world.enemies, Runner().position + D3DXVECTOR3(0, 0, -5));
  enemy->log = &log;
  enemy->State().spheres = new HitSphere[1]{HitSphere{D3DXVECTOR3(0, 0, 0), 2.5f}};
  enemy->State().sphereCount = 1;
  stage.input.shot = 1;
  StepRunner(2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, MsgMeleeHit);
  // Fits a combo that started at 0 and already counts this hit.
  EXPECT_EQ(log[0].value, 1.0f);
}

TEST_F(PlayerTest, StrikeInTheAirBouncesTheRunner) {
  struct Case {
    float verticalSpeed;
    bool falling;
  };
  // Both cases run on one runner without a landing between them, so the combo carries over from
  // the first to the second.
  for (const Case c : {Case{-5.0f, true}, Case{10.0f, false}}) {
    Runner().position = D3DXVECTOR3(0.0f, 20.0f, -20.0f);
    Runner().velocity = D3DXVECTOR3(0.0f, c.verticalSpeed, 0.0f);
    stage.input.shot = 1;
    StepRunner();
    EXPECT_NEAR(Runner().pitch, 6.2831855f, 0.01f) << "a strike in the air somersaults";
    // Spawned after the press step, at the place the runner has reached by then, because the
    // strike has no reach before the next step.
    stage.SpawnTarget(Runner().position + D3DXVECTOR3(0.0f, 0.0f, -5.0f), 2.5f, 5.0f);
    const float before = Runner().velocity.y;
    const unsigned combo = runner->Combo();
    StepRunner();
    // A falling runner gets the full jump speed, with no fall taken off, so the bounce is set
    // after this step's fall. A rising one keeps its speed, less one step of falling, and gains
    // 23.5.
    const float expected = c.falling ? RunnerJumpSpeed : before - 100.5f * TestStep + 23.5f;
    EXPECT_FLOAT_EQ(Runner().velocity.y, expected);
    EXPECT_EQ(runner->Combo(), combo + 1);
    stage.input.shot = 0;
    // These steps outlast the half-second cooldown, and the draw then ends the strike's cycle. The
    // next case could not strike anew without both.
    StepRunner(40);
    DrawLegs(0.3f);
  }
  EXPECT_EQ(runner->Message(0.0f, MsgQueryCombo, &stage.world), 2.0f);
  // Landing ends the combo of 2 that the two air hits built up.
  Settle();
  EXPECT_EQ(runner->Combo(), 0);
}

TEST_F(PlayerTest, StrikeHitsRaiseTheSpeedLimitUpTo200ThenTheDashRunsOut) {
  Settle();
  // Each hit adds 20 to the limit, from 120 to 140 and on to 200; the fifth hit shows that it
  // stops there.
  for (const float limit : {140.0f, 160.0f, 180.0f, 200.0f, 200.0f}) {
    // Off to the side, so that the running body does not reach it first.
    stage.SpawnTarget(Runner().position + D3DXVECTOR3(10.0f, 0.0f, -5.0f), 2.5f, 5.0f);
    stage.input.shot = 1;
    // One step for the press and one for the hit.
    StepRunner(2);
    EXPECT_EQ(stage.world.enemies, nullptr);
    EXPECT_EQ(runner->SpeedLimit(), limit);
    stage.input.shot = 0;
    // Waits out the cooldown before the draw ends the strike, so the next press counts.
    StepRunner(31);
    DrawLegs(0.3f);
  }
  // The dash clock stands while a boss is on.
  stage.scene->bossAnswer = 1.0f;
  const float left = runner->DashTime();
  StepRunner(100);
  EXPECT_EQ(runner->DashTime(), left);

  stage.scene->bossAnswer = 0.0f;
  // The cast drops the fraction of a step, so one more step is needed to reach zero; the other is
  // a margin. The limit then falls from 200 to 120 at once, not by 20 at a time.
  StepRunner(static_cast<int>(left / TestStep) + 2);
  EXPECT_EQ(runner->DashTime(), 0.0f);
  EXPECT_EQ(runner->SpeedLimit(), 120.0f);
  EXPECT_EQ(stage.Plays(SoundDown), 1);
}

TEST_F(PlayerTest, ShotPressWithinTheCooldownIsLost) {
  Settle();
  stage.input.shot = 1;
  StepRunner();
  stage.input.shot = 0;
  StepRunner(10);
  stage.input.shot = 1;
  StepRunner();
  // The press step sets the timer to 0.5 and the 11 steps after it count down. Had the second
  // press been taken, the timer would be back at 0.5.
  EXPECT_NEAR(runner->ActionTimer(), 0.5f - 11 * TestStep, 1e-5f);
}

// Adds held-shot runs to the runner's fixture. Drawing belongs to them, since a volley has to wait
// until the legs' animation ends the strike.
class VolleyTest : public PlayerTest {
 protected:
  // Holds SHOT from the press, drawing after every step, and returns the steps
  // (the press is step 1) on which a volley left.
  std::vector<int> HoldShot(float strikePeriod, int steps) {
    std::vector<int> volleys;
    stage.input.shot = 1;
    for (int step = 1; step <= steps; ++step) {
      // The shots are not stepped here, so the list grows just when a volley leaves and the
      // difference is its size.
      const int before = StageTestContext::Count(stage.world.playerShots);
      StepRunner();
      DrawLegs(strikePeriod);
      const int fired = StageTestContext::Count(stage.world.playerShots) - before;
      if (fired) {
        EXPECT_EQ(fired, 3);
        volleys.push_back(step);
      }
    }
    return volleys;
  }
};

TEST_F(VolleyTest, HeldShotStrikesThenFiresTenVolleysASecond) {
  Settle();
  stage.SpawnTarget(D3DXVECTOR3(30.0f, 2.0f, -220.0f), 2.5f, 5.0f);
  const std::vector<int> volleys = HoldShot(0.3f, 92);
  ASSERT_FALSE(volleys.empty());
  // The strike's half-second cooldown outlasts its 0.3 s animation.
  EXPECT_EQ(volleys.front(), 32);
  for (size_t i = 1; i < volleys.size(); ++i) {
    const int gap = volleys[i] - volleys[i - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap;
  }
  // The first volley leaves on step 32 and ten gaps of 6 end on step 92, the last one held. A
  // single gap of 7 would push the eleventh volley past the end.
  EXPECT_EQ(volleys.size(), 11u);
  // One sound for each volley of three, so 11 for 33 shots.
  EXPECT_EQ(stage.Plays(SoundShot), 11);
}

TEST_F(VolleyTest, ALongStrikeAnimationHoldsTheVolleysBack) {
  Settle();
  // No enemy is needed for a volley to leave. The cooldown would allow one at step 32, but the
  // strike is still on: the later of the two ends decides.
  const std::vector<int> volleys = HoldShot(0.8f, 60);
  ASSERT_FALSE(volleys.empty());
  // The cycle ends at the draw after step 50, when the time passes 0.8.
  EXPECT_EQ(volleys.front(), 51);
}

TEST_F(VolleyTest, VolleysFlyAtTheNearestEnemyAhead) {
  Settle();
  stage.SpawnTarget(D3DXVECTOR3(30.0f, 2.0f, -220.0f), 2.5f, 5.0f);
  stage.SpawnTarget(D3DXVECTOR3(-40.0f, 12.0f, -100.0f), 2.5f, 5.0f);
  stage.SpawnTarget(D3DXVECTOR3(0.0f, 2.0f, -600.0f), 2.5f, 5.0f);  // too far ahead
  // Stops on the very step of the first volley, so just its three shots are in the list.
  HoldShot(0.3f, 32);
  ASSERT_EQ(StageTestContext::Count(stage.world.playerShots), 3);

  // dx is -40 and dz is -80, a level distance of about 89.4. The runner has not moved, so its
  // start point serves as the origin.
  const float dx = -40.0f - StandPoint.x, dz = -100.0f - StandPoint.z;
  const float distance = std::sqrt(dx * dx + dz * dz);
  // The pitch is a slope, height over level distance, not an angle: 10 / 89.4 is about 0.112.
  EXPECT_FLOAT_EQ(runner->AimPitch(), 10.0f / distance);
  // The shots leave newest first: +0.01, 0 and -0.01 radians off the aim.
  const Actor* shot = stage.world.playerShots->Next();
  const D3DXVECTOR3& v = shot->State().velocity;
  // The speed of 500 is the level part, about -223.6 in x and -447.2 in z. The climb of about 55.9
  // comes on top, so the shot as a whole is a little faster.
  EXPECT_NEAR(v.x, 500.0f * dx / distance, 1e-3f);
  EXPECT_NEAR(v.z, 500.0f * dz / distance, 1e-3f);
  EXPECT_NEAR(v.y, 500.0f * 10.0f / distance, 1e-3f);
  EXPECT_EQ(shot->State().life, 2.3f);
  EXPECT_EQ(shot->State().yaw, runner->AimYaw());
  const D3DXVECTOR3& newest = stage.world.playerShots->State().velocity;
  // A yaw of 0 points along negative z, hence both minus signs. Here the aim is about 0.464, whose
  // sine is 40 / 89.4.
  EXPECT_FLOAT_EQ(newest.x, -500.0f * std::sin(runner->AimYaw() + 0.01f));
  EXPECT_FLOAT_EQ(newest.z, -500.0f * std::cos(runner->AimYaw() + 0.01f));
}

TEST_F(PlayerTest, AimFacesTheCameraWhenEveryEnemyIsTooFarAhead) {
  Settle();
  StepRunner();
  EXPECT_EQ(runner->AimYaw(), 0.0f);  // no enemy: unchanged
  stage.SpawnTarget(D3DXVECTOR3(0.0f, 2.0f, -700.0f), 2.5f, 5.0f);
  StepRunner();
  // Half a turn from straight ahead, so the aim points along positive z.
  EXPECT_EQ(runner->AimYaw(), 3.1415927f);
  EXPECT_EQ(runner->Message(0.0f, MsgQueryAimYaw, &stage.world), 3.1415927f);
}

TEST_F(PlayerTest, AnEnemyStraightAboveNeverTurnsTheAimIntoNaN) {
  Settle();
  // With no level distance the slope would divide 30 by 0, and a direction would be 0 / 0.
  // isfinite() rejects the infinity as well as the NaN.
  stage.SpawnTarget(StandPoint + D3DXVECTOR3(0.0f, 30.0f, 0.0f), 2.5f, 5.0f);
  StepRunner(5);
  EXPECT_TRUE(std::isfinite(runner->AimYaw()));
  EXPECT_TRUE(std::isfinite(runner->AimPitch()));
  EXPECT_TRUE(std::isfinite(runner->HeadTurn()));
  // Comparisons such as "less than" are false for NaN, so a NaN in the offset could quietly spoil
  // hit checks.
  EXPECT_TRUE(std::isfinite(Runner().spheres[RunnerSphereStrike].offset.x));
}

TEST_F(PlayerTest, BodyContactCostsALifeAndKillsTheEnemy) {
  Settle();
  // At the runner's own place and with no strike under way, so the bodies meet in the first step.
  stage.SpawnTarget(StandPoint, 2.5f, 5.0f);
  StepRunner();
  EXPECT_EQ(stage.world.enemies, nullptr);
  EXPECT_EQ(Runner().life, 1.0f);
  EXPECT_EQ(Runner().stateCode, RunnerStateHit);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 45);
  EXPECT_EQ(stage.Plays(SoundCrash), 1);
  EXPECT_EQ(stage.Plays(SoundAita), 1);
}

TEST_F(PlayerTest, BodyContactDuringABossFightIsFatal) {
  Settle();
  stage.scene->bossAnswer = 1.0f;
  stage.SpawnTarget(StandPoint, 2.5f, 5.0f);
  StepRunner();
  // The contact takes ten lives instead of one: 2 - 10 = -8. Being below zero, it goes straight to
  // dying.
  EXPECT_EQ(Runner().life, -8.0f);
  EXPECT_EQ(Runner().stateCode, RunnerStateDying);
}

TEST_F(PlayerTest, AHitClearsTheEnemyShotsInTheNextStepAndIsForgiven) {
  Settle();
  stage.Spawn<TargetDummy>(&stage.world.enemyShots, StandPoint);
  stage.Spawn<TargetDummy>(&stage.world.enemyShots, StandPoint);
  runner->Message(1.0f, MsgDamage, &stage.world);
  // Life stays at 1, not 0: the hit state shields the runner until the next step clears the shots
  // and ends that state.
  runner->Message(1.0f, MsgDamage, &stage.world);  // ignored while hit
  EXPECT_EQ(Runner().life, 1.0f);
  StepRunner();
  EXPECT_EQ(stage.world.enemyShots, nullptr);
  EXPECT_EQ(Runner().stateCode, RunnerStateNormal);
}

TEST_F(PlayerTest, AHitWithNoSpareLifeStartsTheDyingGlide) {
  Settle();
  // Zero still means alive with nothing spare; it is the next hit that starts the dying.
  Runner().life = 0.0f;
  runner->Message(1.0f, MsgDamage, &stage.world);
  EXPECT_EQ(Runner().stateCode, RunnerStateDying);
  int steps = 0;
  while (stage.world.players && steps < 100) {
    StepRunner();
    ++steps;
    // The runner may be read only while it is in the list; its last step takes it out and sends
    // the message.
    if (stage.world.players) {
      EXPECT_LE(Runner().position.y, 19.0f);
      EXPECT_EQ(stage.scene->CountOf(MsgRunOver), 0);
    }
  }
  EXPECT_EQ(steps, 43);
  EXPECT_EQ(stage.scene->CountOf(MsgRunOver), 1);
}

TEST_F(PlayerTest, DyingGlidesTowardsTheCameraWhileSpinning) {
  Settle();
  Runner().life = 0.0f;
  // Off the middle, so a sideways drift can be seen. The 20 steps below stay well short of the 43
  // that dying lasts.
  Runner().position.x = 20.0f;
  runner->Message(1.0f, MsgDamage, &stage.world);
  StepRunner(20);
  EXPECT_LT(Runner().position.x, 20.0f);
  EXPECT_GT(Runner().position.z, StandPoint.z);
  EXPECT_NE(Runner().roll, 0.0f);
  // The angles are kept from growing past half a turn however long the spin goes on.
  EXPECT_LE(Runner().yaw, 3.1415927f);
  EXPECT_LE(Runner().roll, 3.1415927f);
}

TEST_F(PlayerTest, PickedItemsLengthenTheDashUpToTenSeconds) {
  // The value of 500 has no effect on the time: a pick adds 0.01 seconds. The 2000 below would add
  // 20 seconds, so the cap of 10 is reached.
  runner->Message(500.0f, MsgItemPicked, &stage.world);
  EXPECT_FLOAT_EQ(runner->DashTime(), 0.01f);
  for (int i = 0; i < 2000; ++i) runner->Message(1.0f, MsgItemPicked, &stage.world);
  EXPECT_EQ(runner->DashTime(), 10.0f);
}

TEST_F(PlayerTest, AnimationSetFollowsTheEndOfEachCycle) {
  struct Beat {
    bool onGround;
    float forward;
    bool cycleEnds;
    RunnerAnim expected;
  };
  // The beats build on each other and must keep their order. Leaving the air or starting to run
  // switches to the first run set at once, while the change between the run sets and back to
  // standing waits for the end of a cycle.
  for (const Beat beat : {Beat{false, 0.0f, true, AnimAirborne}, Beat{true, 0.0f, false, AnimRun1},
                          Beat{true, 0.0f, true, AnimStand}, Beat{true, 50.0f, false, AnimRun1},
                          Beat{true, 50.0f, true, AnimRun2}, Beat{true, 50.0f, true, AnimRun1},
                          Beat{false, 50.0f, true, AnimAirborne}}) {
    Runner().onGround = beat.onGround;
    Runner().velocity.z = beat.forward;
    // A changed time is what ends a cycle; the size of the change does not matter.
    runner->FollowAnimation(runner->AnimTime() + (beat.cycleEnds ? 1.0f : 0.0f));
    EXPECT_EQ(runner->AnimSet(), beat.expected)
        << beat.onGround << " " << beat.forward << " " << beat.cycleEnds;
  }
}

TEST_F(PlayerTest, TheEndOfTheStrikeCycleEndsTheStrike) {
  Settle();
  stage.input.shot = 1;
  StepRunner();
  // No step runs in between, so the cooldown has not moved: the animation alone ends the strike.
  runner->FollowAnimation(runner->AnimTime() + 0.5f);
  EXPECT_FALSE(runner->StrikeActive());
  EXPECT_EQ(runner->AnimSet(), AnimStand);
}

TEST_F(PlayerTest, AnUnchangedTimeKeepsTheStrikeGoing) {
  Settle();
  stage.input.shot = 1;
  StepRunner();
  // DrawLegs() hands back the same time while a cycle is still under way, which must not pass for
  // its end.
  runner->FollowAnimation(runner->AnimTime());
  EXPECT_TRUE(runner->StrikeActive());
  EXPECT_EQ(runner->AnimSet(), AnimStrike);
}

TEST_F(PlayerTest, WallCornersStopOnlyTheBlockedAxis) {
  struct Case {
    bool blockDiagonal, blockSide, blockAhead;
    bool movesX, movesZ;
  };
  // With only the diagonal cell raised, x is kept and z given up. With the side cell raised too, z
  // is kept instead, and with three raised neither axis moves.
  for (const Case c : {Case{true, false, false, true, false}, Case{true, true, false, false, true},
                       Case{true, true, true, false, false}}) {
    // Flattened anew for each case, so blocks of an earlier case do not stay.
    stage.UseFlatGround(0.0f);
    // The runner stands at a cell corner and heads diagonally for the next cell.
    if (c.blockDiagonal) stage.RaiseBlock(15.0f, -10.0f, 5.0f);
    if (c.blockSide) stage.RaiseBlock(15.0f, 0.0f, 5.0f);
    if (c.blockAhead) stage.RaiseBlock(5.0f, -10.0f, 5.0f);
    // A tenth short of the cell edges at x 10 and z -5, so one step would cross both.
    Runner().position = D3DXVECTOR3(9.9f, 0.0f, -4.9f);
    Runner().velocity = D3DXVECTOR3(30.0f, 0.0f, 30.0f);
    Runner().stateCode = RunnerStateNormal;
    StepRunner();
    EXPECT_EQ(Runner().position.x != 9.9f, c.movesX) << c.blockSide << c.blockAhead;
    EXPECT_EQ(Runner().position.z != -4.9f, c.movesZ) << c.blockSide << c.blockAhead;
    if (!c.movesZ) {
      // A runner stopped ahead also loses its forward speed, instead of pressing on against the
      // wall.
      EXPECT_EQ(Runner().velocity.z, 0.0f);
    }
  }
}

}  // namespace
