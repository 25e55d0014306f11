// The boss fight stage.
#include "boss_fight_fixture.h"

#include "play/enemy_shot_kinds.h"
#include "play/pickup_item.h"

namespace boss_test {

namespace {

// The kind of the first count shots of a list: the newest, as every shot is
// spawned at the head.
Volley Classify(const Actor* shot, int count) {
  Volley volley;
  for (; shot != nullptr && count > 0; shot = shot->Next(), --count) {
    if (dynamic_cast<const SpoutShot*>(shot)) {
      ++volley.spouts;
    } else if (dynamic_cast<const DropletShot*>(shot)) {
      ++volley.droplets;
    } else if (dynamic_cast<const FallingShot*>(shot)) {
      ++volley.falling;
    } else {
      ++volley.straight;
    }
  }
  return volley;
}

}  // namespace

BossFightTest::BossFightTest() {
  stage.UseFlatGround(0.0f);
  // The runner stands where the course does not scroll it.
  runner = stage.Spawn<TargetDummy>(&stage.world.players, D3DXVECTOR3(0.0f, 2.0f, 0.0f));
}

int BossFightTest::HomingItems() const {
  int count = 0;
  for (const Actor* item = stage.world.pickupItems; item != nullptr; item = item->Next()) {
    count += item->State().stateCode == ItemStateHoming && item->State().life == 500.0f;
  }
  return count;
}

StepReport BossFightTest::Step(float damage) {
  World& world = stage.world;
  StepReport report;
  world.sortedBillboards = nullptr;
  stage.StepList(&world.players);
  stage.StepList(&world.playerShots);
  if (boss != nullptr) {
    report.phaseBefore = boss->Phase();
    if (damage > 0.0f) boss->Message(damage, MsgDamage, &world);
  }
  // Within the enemies' pass only the boss adds shots, at the head, and only
  // its clearing removes them, all at once.
  const int shotsBefore = Shots();
  const int itemsBefore = HomingItems();
  stage.StepList(&world.enemies);
  report.shotsTurnedIntoItems = HomingItems() - itemsBefore;
  const int survivors = report.shotsTurnedIntoItems > 0 ? 0 : shotsBefore;
  report.fired = Classify(world.enemyShots, Shots() - survivors);
  if (world.enemies == nullptr) boss = nullptr;
  report.bossGone = boss == nullptr;
  report.phaseAfter = boss != nullptr ? boss->Phase() : report.phaseBefore;
  for (Actor** head : {&world.pickupItems, &world.enemyShots, &world.effects}) stage.StepList(head);
  stage.EndStep();
  return report;
}

int BossFightTest::StepUntil(const std::function<bool(const StepReport&)>& done, int limit, float damage) {
  for (int steps = 1; steps <= limit; ++steps) {
    if (done(Step(damage))) return steps;
  }
  return limit;
}

FightLog BossFightTest::Run(int steps) {
  FightLog log;
  for (int step = 1; step <= steps; ++step) {
    const StepReport report = Step();
    if (report.phaseAfter != report.phaseBefore) log.phaseChanges.push_back({step, report.phaseAfter});
    if (report.fired.Total() == 0) continue;
    log.firedAt.push_back(step);
    log.volleys.push_back(report.fired);
  }
  return log;
}

}  // namespace boss_test
