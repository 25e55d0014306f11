// What the play scene brings onto the course: the enemies of the row ahead
// and, once the distance passes the next boss distance, a boss.
#include "play/play_scene.h"

#include "world/media_tables.h"
#include "media/sound_clip.h"
#include "play/bekura_boss.h"
#include "play/bone_boss.h"
#include "play/enemy.h"
#include "play/eye_boss.h"
#include "play/imo_enemy.h"
#include "play/pickup_item.h"
#include "play/sasori_enemy.h"
#include "play/tourou_enemy.h"
#include "arithmetic/single_precision.h"

namespace {

constexpr float LookAhead = 1000.0f;
constexpr float BossTimeBonus = 30.0f;
constexpr float PickupValue = 500.0f;
constexpr float CourseEnemyLife = 5.0f;
constexpr float CourseEnemySize = 5.0f;
constexpr float TourouLift = 5.0f;
constexpr float TourouSideSpeed = 10.0f;

template <class Boss>
Actor* MakeBoss(Actor* next, Actor** head, const ActorState& spawn) {
  return new Boss(next, head, spawn);
}

// A boss's arrival: the boss, its voice, how far the next one waits and
// whether the boss music takes over.
struct BossArrival {
  Actor* (*make)(Actor* next, Actor** head, const ActorState& spawn);
  int voice;
  float distanceToNext;
  bool bossMusic;
};

constexpr BossArrival BoneArrival = {MakeBoss<BoneBoss>, SoundOtaku, 10000.0f, false};
constexpr BossArrival EyeArrival = {MakeBoss<EyeBoss>, SoundGomirun, 10000.0f, false};
constexpr BossArrival BekuraArrival = {MakeBoss<BekuraBoss>, SoundBekura, LastBossCame, true};

}  // namespace

void PlayScene::SpawnAhead(float, World* world) {
  // One working record for the whole row: what one column sets and the
  // next does not overwrite carries over.
  ActorState spawn;
  spawn.CopyFrom(State());
  spawn.levelFactor = levelFactor;
  const float cellSize = grid.CellSize();
  const int32_t row = static_cast<int32_t>((distance + LookAhead) / cellSize);
  for (int32_t col = 0; col < grid.Columns() && row < grid.Rows(); ++col) {
    CourseCell& cell = *grid.Cell(col, row);
    const float x =
        cellSize * static_cast<float>(col) - cellSize * static_cast<float>(grid.Columns()) / 2.0f + cellSize / 2.0f;
    spawn.position = D3DXVECTOR3(x, cell.centreHeight + 3.0f, distance - cellSize * static_cast<float>(row - 2));
    if (cell.enemySpawned == 0 && bossActive == 0) {
      SpawnCourseEnemy(cell.spawnCode, row, spawn, world);
      cell.enemySpawned = 1;  // whatever the code, the cell has been looked at
    }
    TryBossArrival(spawn, world);
  }
}

void PlayScene::SpawnCourseEnemy(SpawnCode code, int32_t row, ActorState& spawn, World* world) {
  spawn.size = D3DXVECTOR3(CourseEnemySize, CourseEnemySize, CourseEnemySize);
  spawn.life = CourseEnemyLife;
  spawn.yaw = SinglePi;
  Actor*& head = world->enemies;
  switch (code) {
    case SpawnEnemy:
      head = new Enemy(head, &head, spawn);
      break;
    case SpawnSasori:
      head = new SasoriEnemy(head, &head, spawn);
      break;
    case SpawnTourou:
      // The sideways speed stays in the working record, so an enemy of a
      // later column in the same row sets off with it too.
      spawn.position.y += TourouLift;
      spawn.velocity.x = row % 2 == 0 ? TourouSideSpeed : -TourouSideSpeed;
      head = new TourouEnemy(head, &head, spawn);
      break;
    case SpawnImo:
      head = new ImoEnemy(head, &head, spawn);
      break;
    default:
      break;
  }
}

void PlayScene::TryBossArrival(ActorState& spawn, World* world) {
  if (!(distance > nextBossDistance) || bossActive != 0) {
    return;
  }
  // The kind follows the distance now, so a fight that lasted past the next
  // threshold brings the next boss at once.
  const BossArrival* arrival = nullptr;
  if (distance < 20000.0f) {
    arrival = &BoneArrival;
  } else if (distance < 30000.0f) {
    arrival = &EyeArrival;
  } else if (nextBossDistance < LastBossCame && distance > 30000.0f && timeLeft < 90.0f) {
    arrival = &BekuraArrival;
  } else {
    return;
  }
  timeLeft += BossTimeBonus;
  ClearForBoss(spawn, world);
  spawn.position = D3DXVECTOR3(0.0f, 20.0f, -200.0f);
  spawn.size = D3DXVECTOR3(10.0f, 10.0f, 10.0f);
  spawn.yaw = SinglePi;
  world->enemies = arrival->make(world->enemies, &world->enemies, spawn);

  PlaySound(arrival->voice);
  if (arrival->bossMusic && State().music != nullptr) {
    StopClip(State().music->clips[MusicStage], 0);
    StopClip(State().music->clips[MusicTitle], 0);
    PlayClip(State().music->clips[MusicBoss], 0);
  }
  nextBossDistance += arrival->distanceToNext;
  bossActive = 1;
}

// Enemy shots in flight become homing items worth 500; the enemies present
// are killed. The working record keeps the last shot's state for the boss.
void PlayScene::ClearForBoss(ActorState& spawn, World* world) {
  while (world->enemyShots != nullptr) {
    Actor* shot = world->enemyShots;
    spawn.CopyFrom(shot->State());
    spawn.life = PickupValue;
    spawn.stateCode = ItemStateHoming;
    world->pickupItems = new PickupItem(world->pickupItems, &world->pickupItems, spawn);
    delete shot;
  }
  while (world->enemies != nullptr) {
    Actor* enemy = world->enemies;
    enemy->Message(0.0f, MsgKill, world);
    delete enemy;
  }
}
