// What every boss leaves when it dies, and the shots it turns into items.
#include "world/media_tables.h"
#include "play/explosion_sprite.h"
#include "play/eye_boss.h"
#include "play/pickup_item.h"
#include "play/stage_object.h"

int EyeBoss::Die(int, World* world) {
  ActorState spawn;
  spawn.CopyFrom(State());
  spawn.life = 8.0f;
  spawn.position.y += 1.0f;
  spawn.size = D3DXVECTOR3(20.0f, 0.0f, 20.0f);
  SpawnInto<ExplosionSprite>(&world->effects, spawn);
  ExplosionHemisphere(spawn, world);
  ItemRing(spawn, world);
  ClearEnemyShots(world);
  return 0;
}

// Eighteen explosions flung out over the wreck in three rings.
void EyeBoss::ExplosionHemisphere(ActorState& spawn, World* world) {
  spawn.life = 13.0f;
  for (int elevation = 0; elevation <= 80; elevation += 40) {
    const float e = static_cast<float>(elevation) * DegreesToRadians;
    for (int azimuth = 0; azimuth < 360; azimuth += 60) {
      const float b = static_cast<float>(azimuth) * DegreesToRadians;
      spawn.velocity = D3DXVECTOR3(120.0f * SingleCos(e) * SingleSin(b), 100.0f * SingleSin(e),
                                   120.0f * SingleCos(e) * SingleCos(b));
      SpawnInto<ExplosionSprite>(&world->effects, spawn);
    }
  }
}

// Thirty-six free items of small value rolling out level in every direction.
void EyeBoss::ItemRing(ActorState& spawn, World* world) {
  spawn.life = debrisDensity;
  spawn.stateCode = ItemStateFree;
  for (int azimuth = 0; azimuth < 360; azimuth += 10) {
    const float b = static_cast<float>(azimuth) * DegreesToRadians;
    spawn.velocity = D3DXVECTOR3(20.0f * SingleSin(b), 0.0f, 20.0f * SingleCos(b));
    SpawnInto<PickupItem>(&world->pickupItems, spawn);
  }
}

int EyeBoss::ClearEnemyShots(World* world) {
  ActorState spawn;
  while (Actor* shot = world->enemyShots) {
    spawn.CopyFrom(shot->State());
    spawn.life = debrisDensity * 100.0f;
    spawn.stateCode = ItemStateHoming;
    SpawnInto<PickupItem>(&world->pickupItems, spawn);
    delete shot;  // unlinking moves the head on to its successor
  }
  return 0;
}
