// The bones: its entrance and one-step settle, the rings of the circling
// phase, the triples of the bobbing and spinning phases, and the hop and fall
// that end in a blow-up on landing.
#include "play/bone_boss.h"

#include <gtest/gtest.h>

#include "boss_fight_fixture.h"
#include "play/pickup_item.h"
#include "arithmetic/single_precision.h"

namespace boss_test {
namespace {

// Reaches into the timer a test needs to set exactly.
class TimedBoneBoss : public BoneBoss {
 public:
  using BoneBoss::BoneBoss;
  void SetFireTimer(float seconds) { fireTimer = seconds; }
};

class BoneBossTest : public BossFightTest {
 protected:
  BoneBossTest() { bone = Arrive<TimedBoneBoss>(); }

  // Steps with damage until the phase changes; that step's report.
  StepReport DamageUntilPhaseChange(float damage) {
    StepReport change;
    StepUntil([&](const StepReport& r) { return (change = r).phaseAfter != r.phaseBefore; }, 2000, damage);
    return change;
  }

  TimedBoneBoss* bone = nullptr;
};

TEST_F(BoneBossTest, ArrivesWithItsLifeSphereAndModel) {
  EXPECT_EQ(bone->State().life, 500.0f);
  EXPECT_EQ(bone->State().spheres[0].radius, 50.0f);
  EXPECT_EQ(bone->MeshSlot(), MeshBone);
  EXPECT_EQ(bone->Phase(), BonePhaseEntrance);
}

TEST_F(BoneBossTest, SettlesForOneStepThenCirclesFiringRingsFromThatStep) {
  const FightLog log = Run(1200);
  for (const Volley& volley : log.volleys) EXPECT_EQ(volley, (Volley{129, 0, 0, 0}));
  const std::vector<int>& rings = log.firedAt;  // steps that fired a ring
  // Past one second of phase clock, and the settle's own test already holds.
  EXPECT_EQ(log.phaseChanges, (std::vector<std::pair<int, int>>{{61, BonePhaseSettle}, {62, BonePhaseCircle}}));
  ASSERT_FALSE(rings.empty());
  EXPECT_EQ(rings.front(), 62);
  // 0.4 seconds apart, in whole steps.
  for (size_t i = 1; i < rings.size(); ++i) EXPECT_NEAR(rings[i] - rings[i - 1], 24, 1);
  EXPECT_EQ(rings.size(), 48u);
  EXPECT_EQ(bone->State().yaw, SinglePi);  // it keeps facing the camera
}

TEST_F(BoneBossTest, ATimerOfExactlyZeroIsNotYetDue) {
  StepUntil([](const StepReport& r) { return r.phaseAfter == BonePhaseCircle; }, 100);
  Step();
  bone->SetFireTimer(TestStep);
  EXPECT_EQ(Step().fired.Total(), 0);
  EXPECT_EQ(bone->FireTimer(), 0.0f);
  EXPECT_EQ(Step().fired.straight, 129);
}

TEST_F(BoneBossTest, BobbingItFiresTriplesFiveStepsOutOfSix) {
  StepUntil([](const StepReport& r) { return r.phaseAfter == BonePhaseCircle; }, 100);
  const StepReport toBob = DamageUntilPhaseChange(2.0f);
  EXPECT_EQ(toBob.phaseAfter, BonePhaseBob);
  EXPECT_LT(bone->State().life, 400.0f);
  EXPECT_GT(toBob.shotsTurnedIntoItems, 0);
  // The timer the last ring left runs out first.
  StepUntil([](const StepReport& r) { return r.fired.Total() > 0; }, 25);
  int triples = 0;
  for (int i = 0; i < 60; ++i) {
    const StepReport r = Step();
    ASSERT_EQ(r.phaseAfter, BonePhaseBob);
    if (r.fired.Total() == 0) continue;
    EXPECT_EQ(r.fired, (Volley{0, 3, 0, 0}));
    ++triples;
  }
  EXPECT_NEAR(triples, 50, 1);
}

TEST_F(BoneBossTest, AStrikingRunnerDrivesItThroughSpinHopAndFallToTheBlowUp) {
  StepUntil([](const StepReport& r) { return r.phaseAfter == BonePhaseCircle; }, 100);
  struct Change {
    float lifeBelow;
    std::uint16_t phase;
  };
  for (const Change c : {Change{400.0f, BonePhaseBob}, Change{300.0f, BonePhaseSpin}, Change{100.0f, BonePhaseFall}}) {
    SCOPED_TRACE(c.phase);
    const StepReport change = DamageUntilPhaseChange(2.0f);
    EXPECT_EQ(change.phaseAfter, c.phase);
    EXPECT_LT(bone->State().life, c.lifeBelow);
    EXPECT_GE(bone->State().life + 2.0f, c.lifeBelow);
    EXPECT_GT(change.shotsTurnedIntoItems, 0);
    if (c.phase == BonePhaseSpin) {
      // Spinning, it sweeps its triples round.
      const float yaw = bone->State().yaw;
      Step(2.0f);
      EXPECT_NE(bone->State().yaw, yaw);
    }
  }
  // The hop: it rises before it falls.
  const float height = bone->State().position.y;
  EXPECT_EQ(Step().fired.Total(), 0);
  EXPECT_GT(bone->State().position.y, height);
  // It lands only because it falls; it blows up on landing, not before.
  StepReport end;
  float lastHeight = 0.0f;
  StepUntil(
      [&](const StepReport& r) {
        lastHeight = boss ? boss->State().position.y : lastHeight;
        return (end = r).bossGone;
      },
      600);
  EXPECT_TRUE(end.bossGone);
  EXPECT_NEAR(lastHeight, 0.0f, 3.0f);
  EXPECT_EQ(StageTestContext::Count(stage.world.effects), 38);
  EXPECT_EQ(stage.Plays(SoundBreak2), 1);
  EXPECT_EQ(stage.Plays(SoundNanja), 1);  // its life is below 0 after the blow-up's steering
  EXPECT_EQ(stage.Plays(SoundOrenobanana), 0);
  EXPECT_EQ(stage.scene->CountOf(MsgAddScore), 0);
  EXPECT_EQ(Shots(), 0);
}

TEST_F(BoneBossTest, FallingItDoesNotBlowUpInTheAirWhateverItsLife) {
  StepUntil([](const StepReport& r) { return r.phaseAfter == BonePhaseCircle; }, 100);
  for (const std::uint16_t phase : {BonePhaseBob, BonePhaseSpin, BonePhaseFall}) {
    ASSERT_EQ(DamageUntilPhaseChange(2.0f).phaseAfter, phase);
  }
  const StepReport hurt = Step(bone->State().life - 1.0f);
  EXPECT_FALSE(hurt.bossGone);
  EXPECT_EQ(bone->State().onGround, 0);
}

}  // namespace
}  // namespace boss_test
