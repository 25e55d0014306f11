// The eye: its phases by time and by life, its three patterns, the shots it
// turns into items at each phase change, and the fall that blows it up.
#include "play/eye_boss.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boss_fight_fixture.h"
#include "play/explosion_sprite.h"
#include "play/pickup_item.h"
#include "arithmetic/single_precision.h"

namespace boss_test {
namespace {

class EyeBossTest : public BossFightTest {
 protected:
  EyeBossTest() { eye = Arrive<EyeBoss>(); }

  // Runs the entrance and the hover; the step that enters the first orbit is returned.
  StepReport ReachFirstOrbit() {
    StepReport report;
    StepUntil([&](const StepReport& r) { return (report = r).phaseAfter == EyePhaseSmallOrbit; }, 200);
    return report;
  }

  EyeBoss* eye = nullptr;
};

// Straight shots of a turning ring of seventeen: one for each direction that points up.
int Climbers(float roll) {
  int count = 0;
  for (int k = 0; k <= 16; ++k) count += -80.0f * std::cos(-SinglePi + k * SinglePi / 8.0f + roll) > 0.0f;
  return count;
}

TEST_F(EyeBossTest, ArrivesWithItsLifeSphereAndModel) {
  EXPECT_EQ(eye->State().life, 700.0f);
  ASSERT_EQ(eye->State().sphereCount, 1);
  EXPECT_EQ(eye->State().spheres[0].radius, 80.0f);
  EXPECT_EQ(eye->MeshSlot(), MeshEye);
  EXPECT_EQ(eye->Phase(), EyePhaseEntrance);
  EXPECT_EQ(eye->FireTimer(), 0.01f);
  EXPECT_EQ(eye->SecondFireTimer(), 0.01f);
}

TEST_F(EyeBossTest, SinksInHoversThenOrbitsAndNeverTakesPhaseTwo) {
  const FightLog log = Run(1800);
  // 1.5 and 2 seconds of phase clock, in steps of 0.0166; the runner never
  // hurts it, so it stays in its first orbit and fires without end.
  EXPECT_EQ(log.phaseChanges, (std::vector<std::pair<int, int>>{{91, EyePhaseHover}, {121, EyePhaseSmallOrbit}}));
  // Nothing comes before the orbit.
  EXPECT_TRUE(log.firedAt.empty() || log.firedAt.front() >= 121);
  EXPECT_NEAR(eye->PhaseClock(), 1800 * TestStep, 0.01f);
  // It holds 300 ahead, circling a point 5 left of and 18 above the runner;
  // closing at 5 times the gap on a target that turns at 5 radians per
  // second, it runs a circle 1 / sqrt 2 of the target's 15.
  EXPECT_NEAR(eye->State().position.z, -300.0f, 0.5f);
  const float dx = eye->State().position.x + 5.0f, dy = eye->State().position.y - 20.0f;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 15.0f / std::sqrt(2.0f), 0.5f);
}

TEST_F(EyeBossTest, TheFirstOrbitFiresTurningRingsEveryThreeTenths) {
  const StepReport first = ReachFirstOrbit();
  // Held at 0 through the entrance, the timer lets the first ring go at once.
  EXPECT_EQ(first.fired.falling, 17);
  EXPECT_EQ(first.fired.straight, Climbers(2.0f * TestStep));
  EXPECT_EQ(first.fired.Total(), 17 + first.fired.straight);
  int rings = 1, steps = 0, lastRing = 0;
  while (steps < 600) {
    const StepReport r = Step();
    ++steps;
    if (r.fired.Total() == 0) continue;
    EXPECT_EQ(r.fired.falling, 17);
    EXPECT_EQ(r.fired.straight, Climbers(eye->State().roll));
    EXPECT_TRUE(steps - lastRing == 18 || steps - lastRing == 19) << steps - lastRing;
    lastRing = steps;
    ++rings;
  }
  EXPECT_EQ(rings, 34);  // 610 steps of 0.0166 at one ring per 0.3 seconds
}

TEST_F(EyeBossTest, TheOrbitsWidenAtEachLifeThresholdWithTheirOwnPatterns) {
  ReachFirstOrbit();
  struct Stage {
    float lifeBelow;
    std::uint16_t phase;
    Volley volley;  // the phase's pattern
  };
  const Stage stages[] = {
      {500.0f, 4, Volley{40, 0, 0, 0}},
      {400.0f, 5, Volley{0, 0, 3, 0}},
      {300.0f, EyePhaseFall, Volley{}},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.phase);
    StepReport change;
    int steps = 0;
    StepUntil(
        [&](const StepReport& r) {
          ++steps;
          return (change = r).phaseAfter != r.phaseBefore;
        },
        1000, 2.0f);
    EXPECT_EQ(change.phaseAfter, s.phase);
    // The change comes in the step whose damage first takes life below the threshold.
    EXPECT_LT(eye->State().life, s.lifeBelow);
    EXPECT_GE(eye->State().life + 2.0f, s.lifeBelow);
    EXPECT_GT(change.shotsTurnedIntoItems, 0);
    if (s.phase == EyePhaseFall) break;
    // The timer runs on from the last phase, so the new pattern comes within one period.
    StepReport volley;
    const int wait = StepUntil([&](const StepReport& r) { return (volley = r).fired.Total() > 0; }, 19, 2.0f);
    EXPECT_LT(wait, 19);
    EXPECT_EQ(volley.phaseAfter, s.phase);
    EXPECT_EQ(volley.fired, s.volley);
  }
  EXPECT_EQ(eye->FireTimer(), 0.0f);
  EXPECT_EQ(eye->SecondFireTimer(), 0.0f);
}

TEST_F(EyeBossTest, EachPhaseChangeTurnsEveryShotIntoAHomingItem) {
  ReachFirstOrbit();
  Step();
  // Damage that crosses two thresholds at once still changes one phase per step.
  const int shotsBefore = Shots();
  ASSERT_GT(shotsBefore, 0);
  const StepReport toFour = Step(350.0f);
  EXPECT_EQ(toFour.phaseAfter, 4);
  EXPECT_EQ(toFour.shotsTurnedIntoItems, shotsBefore);
  for (const Actor* item = stage.world.pickupItems; item != nullptr; item = item->Next()) {
    EXPECT_EQ(item->State().stateCode, ItemStateHoming);
    EXPECT_EQ(item->State().life, 500.0f);
  }
  const int shotsInFour = Shots();
  const StepReport toFive = Step();
  EXPECT_EQ(toFive.phaseAfter, 5);
  EXPECT_EQ(toFive.shotsTurnedIntoItems, shotsInFour);
  EXPECT_EQ(Shots(), toFive.fired.Total());
  EXPECT_EQ(Step().phaseAfter, 5);
}

TEST_F(EyeBossTest, AFallOntoTheGroundBlowsItUpIntoTwiceTheWreckage) {
  ReachFirstOrbit();
  StepUntil([](const StepReport& r) { return r.phaseAfter == EyePhaseFall; }, 1000, 2.0f);
  const float life = eye->State().life;
  const float pitch = eye->State().pitch;
  Step();
  // Above 200 life the spin runs backwards.
  EXPECT_FLOAT_EQ(eye->State().pitch - pitch, TestStep * (10.0f - life / 20.0f));
  EXPECT_LT(eye->State().pitch, pitch);
  const int itemsBefore = StageTestContext::Count(stage.world.pickupItems);
  StepReport end;
  const int steps = StepUntil([&](const StepReport& r) { return (end = r).bossGone; }, 600);
  EXPECT_TRUE(end.bossGone);
  EXPECT_LT(steps, 600);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 38);
  int ringItems = 0;
  for (const Actor* item = stage.world.pickupItems; item != nullptr; item = item->Next()) {
    ringItems += item->State().stateCode == ItemStateFree && item->State().life == 5.0f;
  }
  EXPECT_EQ(ringItems, 72);
  EXPECT_EQ(StageTestContext::Count(stage.world.pickupItems), itemsBefore + 72 + end.shotsTurnedIntoItems);
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(stage.Plays(SoundBreak2), 1);
  EXPECT_EQ(stage.Plays(SoundOrenobanana), 1);
  EXPECT_EQ(stage.Plays(SoundBreak), 0);
  EXPECT_EQ(stage.scene->CountOf(MsgAddScore), 0);
}

TEST_F(EyeBossTest, FallingWithUnderTenLifeItBlowsUpInTheAir) {
  ReachFirstOrbit();
  StepUntil([](const StepReport& r) { return r.phaseAfter == EyePhaseFall; }, 1000, 2.0f);
  Step(eye->State().life - 150.0f);
  const float pitch = eye->State().pitch;
  Step();
  EXPECT_GT(eye->State().pitch, pitch);  // below 200 life the spin runs forwards
  const StepReport end = Step(eye->State().life - 9.0f);
  EXPECT_TRUE(end.bossGone);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 38);
}

TEST_F(EyeBossTest, AKillLeavesOneWreckAndTheKillShower) {
  ReachFirstOrbit();
  const int shots = Shots();
  eye->Message(0.0f, MsgKill, &stage.world);
  delete eye;
  int free5 = 0, waiting500 = 0, homing500 = 0;
  for (const Actor* item = stage.world.pickupItems; item != nullptr; item = item->Next()) {
    const ActorState& s = item->State();
    free5 += s.stateCode == ItemStateFree && s.life == 5.0f;
    waiting500 += s.stateCode == ItemStateWaiting && s.life == 500.0f;
    homing500 += s.stateCode == ItemStateHoming && s.life == 500.0f;
  }
  EXPECT_EQ(free5, 36);
  EXPECT_EQ(waiting500, 9);
  EXPECT_EQ(homing500, shots);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 19);
  EXPECT_EQ(stage.Plays(SoundBreak), 1);
  EXPECT_EQ(stage.scene->CountOf(MsgAddScore), 0);
}

TEST_F(EyeBossTest, WithoutARunnerItSteersAroundTheCourseOrigin) {
  delete runner;
  runner = nullptr;
  StepUntil([](const StepReport&) { return false; }, 80);
  // The entrance target is (-5, 42 - 10 t) around (0, 0).
  EXPECT_NEAR(eye->State().position.x, -5.0f, 0.1f);
  EXPECT_NEAR(eye->State().position.y, 42.0f - 10.0f * eye->PhaseClock(), 3.0f);
}

}  // namespace
}  // namespace boss_test
