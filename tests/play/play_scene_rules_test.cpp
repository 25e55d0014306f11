// The play scene's rules step by step: construction, the countdown, the end
// of a run, score and bonus, extends, pause, spawning, bosses and the object
// pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "play/bekura_boss.h"
#include "play/bone_boss.h"
#include "play/eye_boss.h"
#include "play/imo_enemy.h"
#include "play/pickup_item.h"
#include "play/player.h"
#include "ranking/ranking_file.h"
#include "play/sasori_enemy.h"
#include "play/tourou_enemy.h"
#include "arithmetic/single_precision.h"
#include "tests/support/play_scene_fixture.h"

namespace play_test {
namespace {

// Checks the scene's rules by setting its fields next to a limit, running one step or a direct
// call to Message, SpawnAhead or UpdateObjects, and reading back fields, object lists and played
// sounds. MakeScene() lists a still runner where the course does not scroll, so distance stays
// where a test puts it. Tests that pass false either list a probe of their own first or let the
// scene create a real Player. Probes can write what happens to them into objectLog, which shows
// the order of the work.
TEST_F(PlaySceneTest, ConstructionStartsARun) {
  RankingTable table;
  FillDefaultRanking(table);
  table[0].score = 4321;
  ASSERT_TRUE(SaveRankingTable("ranking.dat", table));
  MakeScene();
  EXPECT_EQ(world.scene, scene);
  EXPECT_EQ(scene->world, &world);
  EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying);
  EXPECT_EQ(scene->timeLeft, 120.0f);
  EXPECT_EQ(scene->bonus, 1.0f);
  EXPECT_EQ(scene->nextBossDistance, 10000.0f);
  EXPECT_EQ(scene->extendCountdown, 100u);
  EXPECT_EQ(std::string(scene->entryName, 5), "AAAAA");
  EXPECT_EQ(scene->bestEntry.score, 4321u);
  EXPECT_EQ(scene->rankingTable[0].score, 4321u);
  EXPECT_EQ(scene->grid.Rows(), 5000);
  EXPECT_EQ(world.players, runner) << "a listed runner is kept";
  for (D3DXMATRIX* shared : scene->State().sharedMatrices) {
    EXPECT_NE(shared, nullptr);
  }
  // The stage music starts as the primary segment.
  EXPECT_EQ(played, (std::vector<PlayedClip>{{true, MusicStage, 0}}));
}

TEST_F(PlaySceneTest, WithoutARankingFileBestIsZero) {
  MakeScene();
  EXPECT_EQ(scene->bestEntry.score, 0u);
  EXPECT_EQ(std::string(scene->rankingTable[9].name, 5), "AAAAA");
}

TEST_F(PlaySceneTest, CountdownSoundsOncePerSecondUnderEleven) {
  MakeScene();
  scene->timeLeft = 11.0f;
  // The countdown check comes before the step's time is taken off: this step still sees 11.0, the
  // next one about 10.98.
  StepOnce();
  EXPECT_EQ(CountSounds(SoundCount), 0) << "11 seconds is not below 11";
  StepOnce();
  EXPECT_EQ(CountSounds(SoundCount), 1);
  const float firstTick = scene->lastCountTick;
  // The next sound needs a drop of more than one second since the last mark. Sixty steps fall just
  // short of it, and two more go past it.
  StepMany(60);  // 0.996 s
  EXPECT_EQ(CountSounds(SoundCount), 1);
  StepMany(2);
  EXPECT_EQ(CountSounds(SoundCount), 2);
  EXPECT_LT(scene->lastCountTick, firstTick - 1.0f);
  // A boss's extra time raises the mark with it.
  scene->timeLeft = 40.0f;
  // Without the raised mark, a countdown after the extra time would stay silent until the time
  // fell a second below the old mark.
  StepOnce();
  EXPECT_EQ(scene->lastCountTick, 40.0f);
}

TEST_F(PlaySceneTest, TimeOutEndsTheRunAndTheStepGoesOn) {
  MakeScene();
  scene->timeLeft = 0.0f;
  StepOnce();
  EXPECT_EQ(scene->GetPlayState(), PlayStateOver);
  EXPECT_EQ(scene->timeLeft, 0.0f - Step) << "the rest of the step still counts time";
  EXPECT_EQ(CountSounds(SoundTimeup), 1);
  EXPECT_EQ(scene->rank, RankNotRanked) << "no score ties every row of the default table";
}

TEST_F(PlaySceneTest, EndVoiceFollowsLifeAndTime) {
  struct Case {
    float life;
    float timeLeft;
    int voice;
  };
  // Life is looked at first: at zero or below the voice is SoundLose, even when the time has run
  // out as well. With life left, no time gives SoundTimeup and time to spare gives SoundFinish.
  const Case cases[] = {
      {2.0f, 30.0f, SoundFinish}, {1.0f, 30.0f, SoundFinish}, {0.0f, 30.0f, SoundLose},
      {-1.0f, 30.0f, SoundLose},  {2.0f, 0.0f, SoundTimeup},  {0.0f, 0.0f, SoundLose},
  };
  for (const Case& c : cases) {
    MakeScene();
    runner->State().life = c.life;
    scene->timeLeft = c.timeLeft;
    // Removes the stage music from the log, so the comparison below sees the end voice alone.
    played.clear();
    scene->Message(0.0f, MsgRunOver, &world);
    EXPECT_EQ(played, (std::vector<PlayedClip>{{false, c.voice, DMUS_SEGF_SECONDARY}})) << "life " << c.life;
    DeleteScene();
  }
}

TEST_F(PlaySceneTest, FinishedCourseEndsTheRunOnceNothingIsLeft) {
  MakeScene();
  // With the threshold this high, the scene takes the last boss as already met. The arrival cases
  // further down show how it gets there: the last boss raises the threshold by 200,000.
  scene->nextBossDistance = 210000.0f;
  scene->bossActive = 1;
  ActorState itemSpawn;
  Probe* item = new Probe(&world.pickupItems, itemSpawn, nullptr, "item");
  StepOnce();
  EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying) << "an item is still there";
  // Deleting a probe also takes it out of its list, so the next step finds no item left.
  delete item;
  StepOnce();
  EXPECT_EQ(scene->GetPlayState(), PlayStateOver);
  EXPECT_EQ(CountSounds(SoundFinish), 1);
  EXPECT_EQ(scene->bossActive, 1u) << "after the last boss the course stays finished";
}

TEST_F(PlaySceneTest, BonusDecaysToZeroAndScoreIsCapped) {
  MakeScene();
  scene->bonus = 5.0f;
  scene->score = 1234567890;
  StepOnce();
  // The bonus loses 10 a second, here 5 - 0.166 = 4.834.
  EXPECT_EQ(scene->bonus, 5.0f - 10.0f * Step);
  EXPECT_EQ(scene->score, 999999999u);
  scene->bonus = 0.1f;
  StepOnce();
  // 0.1 - 0.166 would be negative, so the bonus stops at zero.
  EXPECT_EQ(scene->bonus, 0.0f);
}

TEST_F(PlaySceneTest, ScoreMessagesAddValueAndBonus) {
  MakeScene();
  for (int kind : {MsgAddScore, MsgShotKillScore}) {
    scene->score = 1000;
    scene->bonus = 2.5f;
    EXPECT_EQ(scene->Message(500.0f, kind, &world), 0.0f);
    // The bonus is cut to a whole number before it is added: 1000 + 500 + 2 = 1502. The points use
    // the bonus from before its own rise of 100.
    EXPECT_EQ(scene->score, 1502u);
    EXPECT_EQ(scene->bonus, 102.5f);
    EXPECT_EQ(scene->maxBonus, 102.5f);
  }
  scene->bonus = 999950.0f;
  scene->Message(1.0f, MsgAddScore, &world);
  // The rise does not depend on the value: even one point adds 100, and 999,950 + 100 is held at
  // 999,999.
  EXPECT_EQ(scene->bonus, 999999.0f);
  scene->score = 2000000000;
  scene->Message(500.0f, MsgAddScore, &world);
  // Message leaves a score above 999,999,999 as it is; that cap is applied by Update. Here it
  // merely stops adding, which keeps the unsigned score far from wrapping round.
  EXPECT_EQ(scene->score, 2000000000u) << "no points from two billion on";
}

TEST_F(PlaySceneTest, BossQueryAnswersTheFightFlag) {
  MakeScene();
  EXPECT_EQ(scene->Message(0.0f, MsgQueryBoss, &world), 0.0f);
  scene->bossActive = 1;
  EXPECT_EQ(scene->Message(0.0f, MsgQueryBoss, &world), 1.0f);
  // Other messages answer 0 even during a fight, so a 1 can be read as a reply to the query.
  EXPECT_EQ(scene->Message(0.0f, MsgDamage, &world), 0.0f);
}

TEST_F(PlaySceneTest, ExtendGivesALifeOrDistancePoints) {
  MakeScene();
  scene->distance = 1234.9f;
  runner->State().life = 2.0f;
  scene->extendCountdown = 2;
  // The first pick only lowers the countdown from 2 to 1. The extend comes with the pick that
  // brings it to zero.
  scene->Message(500.0f, MsgItemPicked, &world);
  EXPECT_EQ(scene->extendCountdown, 1u);
  EXPECT_FALSE(PlayedSound(SoundExtend));
  scene->Message(500.0f, MsgItemPicked, &world);
  // The distance is cut to 1234 before it is multiplied by 100, which gives 123,400 and not
  // 123,490. The picks themselves add nothing to the score.
  EXPECT_EQ(scene->score, 123400u) << "two spare lives: the distance gives points";
  EXPECT_EQ(scene->extendCountdown, 100u);
  EXPECT_EQ(runner->State().life, 2.0f);

  // With fewer than two spare lives the extend gives a life instead. It also lengthens the
  // interval from 100 to 150 items, and the countdown restarts from the new interval. The points
  // case above left it at 100.
  runner->State().life = 1.0f;
  scene->extendCountdown = 1;
  scene->Message(500.0f, MsgItemPicked, &world);
  EXPECT_EQ(runner->State().life, 2.0f);
  EXPECT_EQ(scene->extendInterval, 150u);
  EXPECT_EQ(scene->extendCountdown, 150u);
  EXPECT_EQ(CountSounds(SoundExtend), 2);
}

TEST_F(PlaySceneTest, PauseStopsTheRunAndJumpAbandonsIt) {
  MakeScene();
  Tap(&InputState::pose);
  EXPECT_EQ(scene->GetPlayState(), PlayStatePaused);
  EXPECT_EQ(CountSounds(SoundPose), 1);
  const float timeLeft = scene->timeLeft;
  StepMany(10);
  EXPECT_EQ(scene->timeLeft, timeLeft);
  EXPECT_EQ(world.pendingDelete, nullptr);
  // All three are new presses after the ten idle steps. The pause ends and is not switched on
  // again, and JUMP still marks the scene for deletion. An abandoned run writes no ranking.
  input.pose = input.shot = input.jump = 1;
  StepOnce();
  EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying);
  EXPECT_EQ(world.pendingDelete, scene);
  EXPECT_FALSE(std::filesystem::exists(RankingPath()));
}

TEST_F(PlaySceneTest, ShotResumesAHeldKeyDoesNot) {
  MakeScene();
  Tap(&InputState::pose);
  input.shot = 1;
  // Marks SHOT as already down in the step before, so it is a held key and not a press.
  input.prevShot = 1;
  StepOnce();
  EXPECT_EQ(scene->GetPlayState(), PlayStatePaused);
  input.shot = 0;
  // This step records SHOT as released; without it the Tap below would look like a held key too.
  StepOnce();
  Tap(&InputState::shot);
  EXPECT_EQ(scene->GetPlayState(), PlayStatePlaying);
}

TEST_F(PlaySceneTest, SpawnLooksAtTheRowAThousandUnitsAhead) {
  MakeScene();
  scene->distance = 1234.0f;
  scene->SpawnAhead(Step, &world);
  for (int col = 0; col < 20; ++col) {
    // Rows are 10 units deep: (1234 + 1000) / 10 = 223.4, so row 223. The whole row is marked,
    // whether or not a cell holds an enemy.
    EXPECT_EQ(scene->grid.Cell(col, 223)->enemySpawned, 1) << col;
    EXPECT_EQ(scene->grid.Cell(col, 224)->enemySpawned, 0) << col;
  }
}

// The enemies of the list, oldest (the first column spawned) first.
std::vector<const Actor*> EnemiesInSpawnOrder(const World& world) {
  std::vector<const Actor*> enemies;
  for (const Actor* enemy = world.enemies; enemy != nullptr; enemy = enemy->Next()) {
    // New actors enter at the head of the list, so inserting at the front of the vector turns the
    // order round again.
    enemies.insert(enemies.begin(), enemy);
  }
  return enemies;
}

TEST_F(PlaySceneTest, SpawnCellsBecomeEnemiesOnce) {
  MakeScene();
  scene->nextBossDistance = 50000.0f;  // no boss in the way
  scene->distance = 12000.0f;          // row 1300: Imo, Sasori, Imo on columns 9 to 11
  scene->levelFactor = 1.5;
  scene->SpawnAhead(Step, &world);
  const std::vector<const Actor*> enemies = EnemiesInSpawnOrder(world);
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_NE(dynamic_cast<const ImoEnemy*>(enemies[0]), nullptr);
  EXPECT_NE(dynamic_cast<const SasoriEnemy*>(enemies[1]), nullptr);
  EXPECT_NE(dynamic_cast<const ImoEnemy*>(enemies[2]), nullptr);
  for (int i = 0; i < 3; ++i) {
    const ActorState& enemy = enemies[i]->State();
    // The 20 columns are 10 wide and centred on x = 0: columns 9, 10 and 11 lie at -5, 5 and 15.
    EXPECT_EQ(enemy.position.x, 10.0f * (9 + i) - 95.0f);
    // The path height of 2 plus 3 units above it.
    EXPECT_EQ(enemy.position.y, 2.0f + 3.0f);
    // 12,000 - 12,980 = -980. The cell lies two rows nearer than its row number times ten would
    // put it.
    EXPECT_EQ(enemy.position.z, 12000.0f - 10.0f * 1298.0f);
    EXPECT_EQ(enemy.life, 5.0f);
    EXPECT_EQ(enemy.size.x, 5.0f);
    EXPECT_EQ(enemy.yaw, SinglePi);
    EXPECT_EQ(enemy.levelFactor, 1.5);
  }
  scene->SpawnAhead(Step, &world);
  EXPECT_EQ(EnemiesInSpawnOrder(world).size(), 3u) << "a cell spawns once";
}

TEST_F(PlaySceneTest, NoCourseEnemiesDuringAFight) {
  MakeScene();
  scene->bossActive = 1;
  scene->distance = 12000.0f;
  // Keeps a second boss from being due, so an empty enemy list can be put down to the fight alone.
  scene->nextBossDistance = 50000.0f;
  scene->SpawnAhead(Step, &world);
  EXPECT_EQ(world.enemies, nullptr);
  EXPECT_EQ(scene->grid.Cell(10, 1300)->enemySpawned, 0) << "the row waits for the fight to end";
}

// A row's spawn cells by column, from the built course.
std::vector<int> SpawnColumns(PlayScene& scene, int row) {
  std::vector<int> columns;
  for (int col = 0; col < 20; ++col) {
    if (scene.grid.Cell(col, row)->spawnCode != SpawnNone)
      columns.push_back(col);
  }
  return columns;
}

TEST_F(PlaySceneTest, TourouSidewaysSpeedCarriesToLaterColumns) {
  MakeScene();
  scene->nextBossDistance = 50000.0f;
  for (int row : {2214, 2880}) {
    SCOPED_TRACE(row);
    // Turns the spawn rule round: row 2214 is reached at distance 21,140, since (21,140 + 1,000) /
    // 10 = 2214.
    scene->distance = 10.0f * static_cast<float>(row) - 1000.0f;
    scene->SpawnAhead(Step, &world);
    const std::vector<const Actor*> enemies = EnemiesInSpawnOrder(world);
    ASSERT_EQ(enemies.size(), SpawnColumns(*scene, row).size());
    // Enemies before the first Tourou of a row have no sideways speed, while those spawned after
    // it keep its 10. The check depends on spawn order, and the flag starts afresh for each row.
    bool tourouSeen = false;
    for (const Actor* enemy : enemies) {
      tourouSeen = tourouSeen || dynamic_cast<const TourouEnemy*>(enemy) != nullptr;
      EXPECT_EQ(enemy->State().velocity.x, tourouSeen ? 10.0f : 0.0f);
    }
    EXPECT_TRUE(tourouSeen);
    // Deleting the head moves the list on. The list has to be empty before the second row, or its
    // enemies would be counted together with these.
    while (world.enemies != nullptr)
      delete world.enemies;
  }
}

TEST_F(PlaySceneTest, TourouOnAnOddRowGoesTheOtherWay) {
  MakeScene();
  scene->nextBossDistance = 50000.0f;
  int oddRow = -1;
  // Starts on an odd row and goes up by two, so even rows are never looked at. The search ends
  // after the first row that holds a Tourou.
  for (int row = 2501; row < 3000 && oddRow < 0; row += 2) {
    for (int col = 0; col < 20; ++col) {
      if (scene->grid.Cell(col, row)->spawnCode == SpawnTourou)
        oddRow = row;
    }
  }
  // Without such a row the checks below would have nothing to test, and an oddRow of -1 would give
  // a wrong distance.
  ASSERT_GT(oddRow, 0);
  scene->distance = 10.0f * static_cast<float>(oddRow) - 1000.0f;
  scene->SpawnAhead(Step, &world);
  for (const Actor* enemy = world.enemies; enemy != nullptr; enemy = enemy->Next()) {
    if (dynamic_cast<const TourouEnemy*>(enemy) != nullptr) {
      EXPECT_EQ(enemy->State().velocity.x, -10.0f);
      // The inverse of x = 10 * col - 95: an enemy at x = 5 gives (5 + 95) / 10 = column 10.
      const int col = static_cast<int>((enemy->State().position.x + 95.0f) / 10.0f);
      // A Tourou stands 5 units higher than the 3 above the path that the enemies of row 1300
      // have.
      EXPECT_EQ(enemy->State().position.y, scene->grid.Cell(col, oddRow)->centreHeight + 3.0f + 5.0f);
    }
  }
}

TEST_F(PlaySceneTest, PastTheLastRowNothingComesNotEvenABoss) {
  MakeScene();
  // (49,000 + 1,000) / 10 is row 5000, one past the last row, 4999. The passed threshold and a
  // time under 90 would otherwise bring the last boss, so this shows that the row check comes
  // before the boss check.
  scene->distance = 49000.0f;
  scene->nextBossDistance = 30000.0f;
  scene->timeLeft = 50.0f;
  scene->SpawnAhead(Step, &world);
  EXPECT_EQ(scene->bossActive, 0u);
  EXPECT_EQ(scene->timeLeft, 50.0f);
}

// A null enemy gives "none" as well, because dynamic_cast of a null pointer yields null. The
// arrival checks then fail with a readable name.
std::string BossName(const Actor* enemy) {
  if (dynamic_cast<const BoneBoss*>(enemy) != nullptr)
    return "bone";
  if (dynamic_cast<const BekuraBoss*>(enemy) != nullptr)
    return "bekura";
  if (dynamic_cast<const EyeBoss*>(enemy) != nullptr)
    return "eye";
  return "none";
}

// Enemy shots, enemies and the log of what happened to them.
class BossArrivalTest : public PlaySceneTest {
 protected:
  void AddEnemyAndShot() {
    ActorState objectSpawn;
    new Probe(&world.enemies, objectSpawn, &objectLog, "enemy");
    new Probe(&world.enemyShots, objectSpawn, &objectLog, "shot");
  }
};

TEST_F(BossArrivalTest, EachBossComesPastItsDistance) {
  struct Case {
    float distance;
    float nextBoss;
    float timeLeft;
    int voice;
    float nextAfter;
    bool bossMusic;
    const char* boss;
  };
  // The distance, not the threshold, picks the boss: past 30,000 it is Bekura even when the
  // threshold still stands at 20,000. The first two bosses raise the threshold by 10,000. The last
  // raises it by 200,000, which gives 230,000, or 220,000 when the second boss was skipped.
  const Case cases[] = {
      {10000.5f, 10000.0f, 100.0f, SoundOtaku, 20000.0f, false, "bone"},
      {20001.0f, 20000.0f, 100.0f, SoundGomirun, 30000.0f, false, "eye"},
      {30001.0f, 30000.0f, 89.0f, SoundBekura, 230000.0f, true, "bekura"},
      // A fight that lasted past the next threshold brings the next boss at once,
      {25000.0f, 20000.0f, 100.0f, SoundGomirun, 30000.0f, false, "eye"},
      // and one that lasted past 30,000 skips the second boss.
      {31000.0f, 20000.0f, 80.0f, SoundBekura, 220000.0f, true, "bekura"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    MakeScene();
    scene->distance = c.distance;
    scene->nextBossDistance = c.nextBoss;
    scene->timeLeft = c.timeLeft;
    AddEnemyAndShot();
    played.clear();
    // The log still holds the lines of the case before, and the comparison below needs this case
    // alone.
    objectLog.clear();
    scene->SpawnAhead(Step, &world);
    EXPECT_EQ(scene->bossActive, 1u);
    EXPECT_EQ(scene->timeLeft, c.timeLeft + 30.0f);
    EXPECT_EQ(scene->nextBossDistance, c.nextAfter);
    EXPECT_TRUE(PlayedSound(c.voice));
    const bool bossMusic = std::count(played.begin(), played.end(), PlayedClip{true, MusicBoss, 0}) == 1;
    EXPECT_EQ(bossMusic, c.bossMusic);
    // The shot is removed without being killed, while the enemy is killed first and then deleted.
    // Both are gone before the boss is listed.
    EXPECT_EQ(objectLog, (std::vector<std::string>{"shot deleted", "enemy killed", "enemy deleted"}));
    EXPECT_EQ(world.enemyShots, nullptr);
    ASSERT_NE(world.enemies, nullptr);
    EXPECT_EQ(world.enemies->Next(), nullptr) << "the boss alone";
    EXPECT_EQ(BossName(world.enemies), c.boss);
    EXPECT_EQ(world.enemies->State().position.z, -200.0f);
    EXPECT_EQ(world.enemies->State().yaw, SinglePi);
    DeleteScene();
  }
}

TEST_F(BossArrivalTest, EnemyShotsBecomeHomingItems) {
  MakeScene();
  scene->distance = 10001.0f;
  ActorState shotSpawn;
  shotSpawn.position = D3DXVECTOR3(3.0f, 4.0f, -50.0f);
  shotSpawn.life = 1.0f;
  new Probe(&world.enemyShots, shotSpawn, nullptr, "shot");
  shotSpawn.position.x = -7.0f;
  new Probe(&world.enemyShots, shotSpawn, nullptr, "shot");
  scene->SpawnAhead(Step, &world);
  int items = 0;
  // The two shots had different x but the same z, so the loop can check every item without knowing
  // the list order.
  for (const Actor* item = world.pickupItems; item != nullptr; item = item->Next(), ++items) {
    ASSERT_NE(dynamic_cast<const PickupItem*>(item), nullptr);
    EXPECT_EQ(item->State().life, 500.0f);
    EXPECT_EQ(item->State().stateCode, ItemStateHoming);
    EXPECT_EQ(item->State().position.z, -50.0f);
  }
  // One item for each shot. With no enemies listed, the items can have no other source.
  EXPECT_EQ(items, 2);
  EXPECT_EQ(world.enemyShots, nullptr);
}

TEST_F(BossArrivalTest, LastBossWaitsForTimeUnderNinety) {
  MakeScene();
  scene->distance = 30500.0f;
  scene->nextBossDistance = 30000.0f;
  // The distance alone would be enough for the boss here; the time is what holds it back. Once
  // below 90, the 30 extra seconds leave the clock under the 120 a run starts with.
  scene->timeLeft = 95.0f;
  scene->SpawnAhead(Step, &world);
  EXPECT_EQ(scene->bossActive, 0u);
  scene->timeLeft = 89.9f;
  scene->SpawnAhead(Step, &world);
  EXPECT_EQ(scene->bossActive, 1u);
}

TEST_F(BossArrivalTest, FightEndsWhenNoEnemyIsLeft) {
  MakeScene();
  scene->bossActive = 1;
  scene->nextBossDistance = 20000.0f;
  ActorState bossSpawn;
  // The fight counts as going on while the enemy list holds anything, so a plain probe can play
  // the boss.
  Probe* boss = new Probe(&world.enemies, bossSpawn, nullptr, "boss");
  StepOnce();
  EXPECT_EQ(scene->bossActive, 1u);
  delete boss;
  StepOnce();
  EXPECT_EQ(scene->bossActive, 0u);
}

TEST_F(BossArrivalTest, FightPastTheNextThresholdBringsTheNextBossAtOnce) {
  MakeScene();
  scene->bossActive = 1;
  scene->nextBossDistance = 20000.0f;
  scene->distance = 25000.0f;
  ActorState bossSpawn;
  Probe* boss = new Probe(&world.enemies, bossSpawn, nullptr, "boss");
  StepOnce();
  // The distance is already past the threshold, but a fight that is still going on holds the next
  // boss back.
  EXPECT_EQ(scene->nextBossDistance, 20000.0f);
  delete boss;
  const float timeLeft = scene->timeLeft;
  StepOnce();  // the fight ends and the next boss comes in the same step
  EXPECT_EQ(BossName(world.enemies), "eye");
  EXPECT_EQ(scene->bossActive, 1u);
  EXPECT_EQ(scene->nextBossDistance, 30000.0f);
  // The 30 seconds are added before the step is taken off. The sum is written in the same order
  // because the floats are compared exactly.
  EXPECT_EQ(scene->timeLeft, timeLeft + 30.0f - Step);
}

TEST_F(PlaySceneTest, ObjectPassStepsTheListsInOrder) {
  ActorState objectSpawn;
  // Listed before the scene is built, so the scene keeps it and creates no Player, whose update
  // would not appear in the log.
  new Probe(&world.players, objectSpawn, &objectLog, "runner");
  MakeScene(false);
  new Probe(&world.playerShots, objectSpawn, &objectLog, "runner shot");
  new Probe(&world.enemies, objectSpawn, &objectLog, "enemy");
  new Probe(&world.pickupItems, objectSpawn, &objectLog, "item");
  Probe* shot = new Probe(&world.enemyShots, objectSpawn, &objectLog, "enemy shot");
  new Probe(&world.effects, objectSpawn, &objectLog, "effect");
  // The shot deletes itself during its own update. The pass has to go on from there, which the
  // effect's line at the end of the log proves.
  shot->deleteOnUpdate = true;
  scene->distance = 77.0f;
  scene->UpdateObjects(&input, Step, &world);
  EXPECT_EQ(scene->grid.zOrigin, 77.0f);
  // Items and effects are stepped without the course, the other four lists with it. Changing the
  // order of the lists would change what an object sees of the others in the same step.
  EXPECT_EQ(objectLog,
            (std::vector<std::string>{"runner on course", "runner shot on course", "enemy on course", "item off course",
                                      "enemy shot on course", "enemy shot deleted", "effect off course"}));
  EXPECT_EQ(world.enemyShots, nullptr);
}

TEST_F(PlaySceneTest, CameraFollowsTheRunnerAndPullsItForward) {
  MakeScene();
  runner->State().position = D3DXVECTOR3(10.0f, 2.0f, -20.0f);
  runner->aimYaw = 0.0f;
  StepOnce();
  // The camera covers a part of the gap that grows with the step, here 5 * 0.0166 of the 10 units,
  // or 0.83, so it trails the runner instead of jumping to it.
  EXPECT_FLOAT_EQ(scene->CameraX(), 10.0f * 5.0f * Step);
  EXPECT_FLOAT_EQ(scene->CameraY(), 32.0f * 10.0f * Step);
  // The runner is drawn towards z = 1, so from -20 the gap is -21. The course scrolls by 21 * 15 *
  // 0.0166 = 5.229, and the distance grows by the same amount.
  EXPECT_FLOAT_EQ(scene->ScrollStep(), -21.0f * 15.0f * Step);
  EXPECT_FLOAT_EQ(scene->distance, 21.0f * 15.0f * Step);
  runner->State().position.z = 5.0f;
  StepOnce();
  // At z = 5 the runner is on the near side of 1, and the course stands still instead of scrolling
  // back.
  EXPECT_EQ(scene->ScrollStep(), 0.0f);

  D3DXMATRIX expected;
  D3DXMatrixRotationX(&expected, 1.3258177f);
  const D3DXMATRIX& billboard = *scene->State().sharedMatrices[0];
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_NEAR(billboard.m[row][col], expected.m[row][col], 1e-6f);
    }
  }
}

TEST_F(PlaySceneTest, DestructionDeletesEveryObject) {
  ActorState objectSpawn;
  new Probe(&world.players, objectSpawn, &objectLog, "runner");
  MakeScene(false);
  new Probe(&world.enemies, objectSpawn, &objectLog, "enemy");
  new Probe(&world.effects, objectSpawn, &objectLog, "effect");
  // The destructor must clear this as well as world.scene, or the world would keep a pointer to a
  // deleted scene.
  world.pendingDelete = scene;
  DeleteScene();
  EXPECT_EQ(objectLog, (std::vector<std::string>{"runner deleted", "enemy deleted", "effect deleted"}));
  EXPECT_EQ(world.players, nullptr);
  EXPECT_EQ(world.enemies, nullptr);
  EXPECT_EQ(world.effects, nullptr);
  EXPECT_EQ(world.scene, nullptr);
  EXPECT_EQ(world.pendingDelete, nullptr);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

TEST_F(PlaySceneTest, NewRunStartsTheRunnerAboveTheCourse) {
  MakeScene(false);
  ASSERT_NE(dynamic_cast<Player*>(world.players), nullptr);
  const D3DXVECTOR3 start = world.players->State().position;
  EXPECT_EQ(start.x, 0.0f);
  EXPECT_EQ(start.y, 50.0f);
  EXPECT_EQ(start.z, -20.0f);
  // Standing still, the runner drops onto the path and the course scrolls
  // until it stands at z = 1.
  StepMany(600);
  const ActorState& runnerState = world.players->State();
  EXPECT_EQ(runnerState.onGround, 1);
  EXPECT_FLOAT_EQ(runnerState.position.y, 2.0f);
  EXPECT_NEAR(runnerState.position.z, 1.0f, 0.01f);
  // The way from z = -20 to z = 1 is 21 units, all of it taken up by the scroll.
  EXPECT_NEAR(scene->distance, 21.0f, 0.01f);
  EXPECT_EQ(scene->State().life, runnerState.life);
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

// A whole run with the real runner and every object it meets: running and
// firing until the run is over, by time, by a fall or by losing every life.
TEST_F(PlaySceneTest, RunningAndFiringPlaysARunToItsEnd) {
  MakeScene(false);
  input.upDown = 1.0f;
  int steps = 0;
  // The step limit, about 332 seconds, ends the loop even if the run never does. The check after
  // the loop then fails instead of the test hanging.
  for (; steps < 20000 && scene->GetPlayState() != PlayStateOver; ++steps) {
    // SHOT is down for 20 steps and up for 20, so new presses keep coming along with the held key.
    input.shot = steps % 40 < 20 ? 1 : 0;
    StepOnce();
  }
  EXPECT_EQ(scene->GetPlayState(), PlayStateOver);
  EXPECT_GT(scene->distance, 1000.0f);
  EXPECT_GT(scene->score, 0u);
  // However the run ends, exactly one end voice may sound.
  EXPECT_EQ(CountSounds(SoundLose) + CountSounds(SoundTimeup) + CountSounds(SoundFinish), 1);
  // How far the run gets is not fixed, so the boss is asked for only when the distance has passed
  // its threshold.
  if (scene->distance > 10000.0f) {
    EXPECT_TRUE(PlayedSound(SoundOtaku)) << "the first boss came";
  }
}

}  // namespace
}  // namespace play_test
