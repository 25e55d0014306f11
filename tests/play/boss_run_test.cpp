// Boss fights inside a real run: each boss comes with its distance, fights
// a runner that stands still, with and without damage reaching the boss, and
// the fight ends; once the last boss and everything it left are gone, so
// does the run.
#include <gtest/gtest.h>

#include "play/bekura_boss.h"
#include "play/bone_boss.h"
#include "play/eye_boss.h"
#include "play/pickup_item.h"
#include "play/player.h"
#include "tests/support/play_scene_fixture.h"

namespace {

using play_test::PlaySceneTest;

// A runner that runs on the spot: it stands 3 ahead of where the camera pulls
// it, so the course scrolls toward the camera at 45 units per second as under
// a running runner. It shrugs off every hit; its body picks up the items that
// reach it.
class StandingRunner : public Actor {
 public:
  explicit StandingRunner(World& world, const ActorState& spawn) : Actor(world.players, &world.players, spawn) {
    world.players = this;
    ActorState& s = State();
    s.position = D3DXVECTOR3(0.0f, 2.0f, -2.0f);
    s.life = 2.0f;
    s.spheres = new HitSphere[1];
    s.sphereCount = 1;
    s.spheres[RunnerSphereBody] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f};
  }

  float Message(float, int kind, World*) override {
    hits += kind == MsgDamage;
    picked += kind == MsgItemPicked;
    return 0.0f;
  }

  int hits = 0;
  int picked = 0;
};

class BossRunTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    runner = new StandingRunner(world, spawn);
    MakeScene(false);  // the scene keeps the runner it finds
  }

  // Puts the run just past a boss distance, with time to spare under 90 seconds.
  EyeBoss* BringBoss(float distance, float nextBoss) {
    scene->distance = distance;
    scene->nextBossDistance = nextBoss;
    scene->timeLeft = 80.0f;
    StepOnce();
    EXPECT_EQ(scene->bossActive, 1u);
    return dynamic_cast<EyeBoss*>(world.enemies);
  }

  // Steps the run until the boss has gone. Before each step, once the boss
  // has settled into its attacks and until it reaches stopPhase, damage
  // reaches it as from the runner's shots, which finish it off at 0 life.
  // The phases it went through.
  std::vector<int> FightUntilGone(float damage, int stopPhase, int limit) {
    std::vector<int> phases;
    for (int step = 0; step < limit && world.enemies != nullptr; ++step) {
      auto* boss = dynamic_cast<EyeBoss*>(world.enemies);
      if (phases.empty() || phases.back() != boss->Phase()) phases.push_back(boss->Phase());
      if (boss->PhaseClock() > 5.0f && boss->Phase() != stopPhase) Shoot(boss, damage);
      if (world.enemies != nullptr) StepOnce();
    }
    return phases;
  }

  void Shoot(Actor* boss, float damage) {
    boss->Message(damage, MsgDamage, &world);
    if (boss->State().life > 0.0f) return;
    boss->Message(0.0f, MsgKill, &world);
    delete boss;
  }

  // Steps until the run is over; false if it ended while items were left.
  bool StepUntilRunOver(int limit) {
    for (int step = 0; step < limit && scene->GetPlayState() == PlayStatePlaying; ++step) {
      const bool itemsLeft = world.pickupItems != nullptr;
      StepOnce();
      if (scene->GetPlayState() == PlayStateOver && itemsLeft) return false;
    }
    return scene->GetPlayState() == PlayStateOver;
  }

  StandingRunner* runner = nullptr;
};

TEST_F(BossRunTest, AnUnhurtBossFightsOnAndTheCourseStaysEmpty) {
  struct Case {
    float distance, nextBoss;
    int lastPhase;
  };
  for (const Case c : {Case{10001.0f, 10000.0f, BonePhaseCircle}, Case{20001.0f, 20000.0f, EyePhaseSmallOrbit},
                       Case{30001.0f, 30000.0f, BekuraPhaseBob}}) {
    SCOPED_TRACE(c.distance);
    EyeBoss* boss = BringBoss(c.distance, c.nextBoss);
    ASSERT_NE(boss, nullptr);
    StepMany(1800);
    EXPECT_EQ(world.enemies, boss);
    EXPECT_EQ(boss->Next(), nullptr) << "no course enemies while a boss fights";
    EXPECT_EQ(boss->Phase(), c.lastPhase);
    EXPECT_NE(world.enemyShots, nullptr);
    EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying);
    DeleteScene();
    runner = new StandingRunner(world, spawn);
    MakeScene(false);
  }
}

TEST_F(BossRunTest, TheFirstTwoBossesBlowUpAndTheCourseComesBack) {
  struct Case {
    float distance, nextBoss;
    int fallPhase;
    std::vector<int> phases;
  };
  const Case cases[] = {
      {10001.0f,
       10000.0f,
       BonePhaseFall,
       {BonePhaseEntrance, BonePhaseSettle, BonePhaseCircle, BonePhaseBob, BonePhaseSpin, BonePhaseFall}},
      {20001.0f, 20000.0f, EyePhaseFall, {EyePhaseEntrance, EyePhaseHover, 3, 4, 5, EyePhaseFall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    BringBoss(c.distance, c.nextBoss);
    // Left alone once it falls, it blows up on landing.
    EXPECT_EQ(FightUntilGone(3.0f, c.fallPhase, 3000), c.phases);
    EXPECT_EQ(world.enemies, nullptr);
    EXPECT_EQ(CountSounds(SoundBreak2), 1);
    StepOnce();
    EXPECT_EQ(scene->bossActive, 0u) << "the fight is over";
    EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying);
    DeleteScene();
    played.clear();
    runner = new StandingRunner(world, spawn);
    MakeScene(false);
  }
}

TEST_F(BossRunTest, TheLastBossChargesPastAndTheRunEndsOnceItsItemsAreGathered) {
  BringBoss(30001.0f, 30000.0f);
  EXPECT_EQ(FightUntilGone(5.0f, BekuraPhaseCharge, 4000), (std::vector<int>{0, 1, 2, 3, 4, 5, BekuraPhaseCharge}));
  EXPECT_EQ(CountSounds(SoundBekura2), 1);
  EXPECT_EQ(CountSounds(SoundBreak2) + CountSounds(SoundBreak), 0) << "it flew past";
  // It left nothing of its own; the shots it turned into items homed in.
  EXPECT_GT(runner->picked, 0);
  EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying);
  EXPECT_TRUE(StepUntilRunOver(600));
  EXPECT_TRUE(PlayedSound(SoundFinish));
}

TEST_F(BossRunTest, TheLastBossShotDownInItsChargeEndsTheRunOnceItsWreckIsGone) {
  BringBoss(30001.0f, 30000.0f);
  EXPECT_EQ(FightUntilGone(5.0f, -1, 4000), (std::vector<int>{0, 1, 2, 3, 4, 5, BekuraPhaseCharge}));
  EXPECT_EQ(CountSounds(SoundBreak), 1);
  ASSERT_NE(world.pickupItems, nullptr);
  // The run waits for the free items of its wreck to scroll off the course
  // and for the rest to home in.
  EXPECT_TRUE(StepUntilRunOver(2000));
  EXPECT_TRUE(PlayedSound(SoundFinish));
}

}  // namespace
