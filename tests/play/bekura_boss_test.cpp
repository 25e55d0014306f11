// The last boss: its entrance by time, the orbits by life with a pattern
// each, and the charge at the runner that ends with it gone.
#include "play/bekura_boss.h"

#include <gtest/gtest.h>

#include "boss_fight_fixture.h"

namespace boss_test {
namespace {

class BekuraBossTest : public BossFightTest {
 protected:
  BekuraBossTest() { bekura = Arrive<BekuraBoss>(); }

  // Waits out the entrance, then strikes until the boss is in the phase.
  void ReachPhase(std::uint16_t phase) {
    StepUntil([&](const StepReport& r) { return r.phaseAfter >= BekuraPhaseBob; }, 300);
    StepUntil([&](const StepReport& r) { return r.phaseAfter >= phase; }, 3000, 5.0f);
    ASSERT_EQ(bekura->Phase(), phase);
  }

  BekuraBoss* bekura = nullptr;
};

TEST_F(BekuraBossTest, ArrivesWithItsLifeSphereAndModel) {
  EXPECT_EQ(bekura->State().life, 2100.0f);
  EXPECT_EQ(bekura->State().spheres[0].radius, 50.0f);
  EXPECT_EQ(bekura->MeshSlot(), MeshBekura);
  EXPECT_EQ(bekura->Phase(), BekuraPhaseEntrance);
}

TEST_F(BekuraBossTest, UnhurtItBobsFiringGroupsOfTwelveRingsForever) {
  const FightLog log = Run(1200);
  for (const Volley& volley : log.volleys) EXPECT_EQ(volley, (Volley{0, 32, 0, 0}));
  const std::vector<int>& rings = log.firedAt;
  EXPECT_EQ(log.phaseChanges, (std::vector<std::pair<int, int>>{{181, BekuraPhaseHover}, {241, BekuraPhaseBob}}));
  ASSERT_GE(rings.size(), 24u);
  EXPECT_EQ(rings.front(), 241);
  // Within a group the rings come 0.05 seconds apart, then a second passes.
  for (size_t i = 1; i < 24; ++i) {
    const int gap = rings[i] - rings[i - 1];
    if (i == 12) {
      EXPECT_NEAR(gap, 60, 1);
    } else {
      EXPECT_NEAR(gap, 3, 1);
    }
  }
  EXPECT_NEAR(bekura->State().position.z, -300.0f, 0.5f);
}

TEST_F(BekuraBossTest, EachOrbitComesAtItsLifeThresholdWithItsPattern) {
  ReachPhase(BekuraPhaseBob);
  struct Stage {
    float lifeBelow;
    std::uint16_t phase;
  };
  for (const Stage s : {Stage{1800.0f, 3}, Stage{1350.0f, 4}, Stage{1000.0f, 5}}) {
    SCOPED_TRACE(s.phase);
    StepReport change;
    StepUntil([&](const StepReport& r) { return (change = r).phaseAfter != r.phaseBefore; }, 2000, 5.0f);
    EXPECT_EQ(change.phaseAfter, s.phase);
    EXPECT_LT(bekura->State().life, s.lifeBelow);
    EXPECT_GE(bekura->State().life + 5.0f, s.lifeBelow);
    EXPECT_GT(change.shotsTurnedIntoItems, 0);
  }
}

// The turning ring of phases 3 and 4: ring shots, straight climbers where the
// ring points up, and eleven-shot fans on both sides.
TEST_F(BekuraBossTest, TheMiddleOrbitsFireTurningRingsWithSideFans) {
  struct Case {
    std::uint16_t phase;
    int ringFalling, ringSpouts;
  };
  for (const Case c : {Case{3, 17, 0}, Case{4, 0, 8}}) {
    SCOPED_TRACE(c.phase);
    ReachPhase(c.phase);
    StepReport volley;
    StepUntil([&](const StepReport& r) { return (volley = r).fired.Total() > 0; }, 40);
    EXPECT_EQ(volley.phaseAfter, c.phase);
    EXPECT_EQ(volley.fired.falling, c.ringFalling + 22);
    EXPECT_EQ(volley.fired.spouts, c.ringSpouts);
    EXPECT_GT(volley.fired.straight, 0);
    const int next = StepUntil([](const StepReport& r) { return r.fired.Total() > 0; }, 40);
    EXPECT_NEAR(next, 30, 1);  // half a second
  }
}

TEST_F(BekuraBossTest, TheWideOrbitFiresCrossesAndFansAndSpoutsFromItsFirstStep) {
  ReachPhase(4);
  StepReport first;
  StepUntil([&](const StepReport& r) { return (first = r).phaseAfter == 5; }, 2000, 5.0f);
  // The second timer, held at 0 until the bob, lets the spouts go at once.
  EXPECT_EQ(first.fired.spouts, 3);
  EXPECT_NEAR(bekura->State().position.z, -300.0f, 1.0f);
  std::vector<int> crosses;  // steps that fired the crosses
  int spouts = 0;
  for (int step = 1; step <= 180; ++step) {
    const StepReport r = Step();
    if (r.fired.straight > 0) {
      EXPECT_EQ(r.fired.straight, 8);
      EXPECT_EQ(r.fired.falling, 12);
      crosses.push_back(step);
    }
    if (step <= 120) spouts += r.fired.spouts;
  }
  EXPECT_EQ(spouts, 6);  // three a second
  // The crosses come every 0.07 seconds on average, in whole steps.
  ASSERT_GT(crosses.size(), 10u);
  for (size_t i = 1; i < crosses.size(); ++i) EXPECT_NEAR(crosses[i] - crosses[i - 1], 4.5, 0.5);
  const float period = (crosses.back() - crosses.front()) * TestStep / (crosses.size() - 1);
  EXPECT_NEAR(period, 0.07f, 0.002f);
  EXPECT_NEAR(bekura->State().position.z, -400.0f, 1.0f);  // it keeps further back
}

TEST_F(BekuraBossTest, TheChargeShrinksItAndDropsDropletsUntilItFliesPast) {
  ReachPhase(BekuraPhaseWideOrbit);
  const StepReport start = [&] {
    StepReport r;
    StepUntil([&](const StepReport& s) { return (r = s).phaseAfter == BekuraPhaseCharge; }, 2000, 5.0f);
    return r;
  }();
  EXPECT_LT(bekura->State().life, 600.0f);
  EXPECT_GT(start.shotsTurnedIntoItems, 0);
  EXPECT_EQ(bekura->State().spheres[0].radius, 5.0f);
  EXPECT_EQ(stage.Plays(SoundBekura2), 1);
  int droplets = 0, steps = 0;
  StepReport end;
  StepUntil(
      [&](const StepReport& r) {
        ++steps;
        EXPECT_LE(r.fired.Total(), 1);
        EXPECT_EQ(r.fired.Total(), r.fired.droplets);
        droplets += r.fired.droplets;
        return (end = r).bossGone;
      },
      600);
  // At 100 toward the camera it passes z 30 and leaves by the bounds, with
  // no explosion and no items of its own.
  EXPECT_TRUE(end.bossGone);
  EXPECT_NEAR(steps * TestStep, (30.0f + 400.0f) / 100.0f, 0.1f);
  EXPECT_NEAR(droplets, steps * 2 / 3, 1);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 0);
  EXPECT_EQ(stage.Plays(SoundBekura2), 1);
}

TEST_F(BekuraBossTest, StruckInTheChargeItLeavesItsWreck) {
  ReachPhase(BekuraPhaseCharge);
  bekura->Message(3.0f, MsgMeleeHit, &stage.world);
  delete bekura;
  // The strike shower of a combo of 3 and the one wreck.
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 19);
  EXPECT_EQ(StageTestContext::Count(stage.world.pickupItems) - HomingItems(), 36 + 44);
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(stage.Plays(SoundBreak2), 1);
}

}  // namespace
}  // namespace boss_test
