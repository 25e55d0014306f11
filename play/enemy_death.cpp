// How an enemy takes damage and what it leaves when it is destroyed: explosions,
// the score message and showers of pickup items.
#include "play/enemy.h"

#include "world/media_tables.h"
#include "play/explosion_sprite.h"
#include "play/pickup_item.h"
#include "play/stage_object.h"

namespace {

constexpr float ItemValue = 500.0f;

// The unit direction of an elevation and an azimuth in degrees; azimuth 0 is +z.
D3DXVECTOR3 SphericalDirection(float elevationDegrees, float azimuthDegrees) {
  const float e = elevationDegrees * DegreesToRadians;
  const float b = azimuthDegrees * DegreesToRadians;
  return D3DXVECTOR3(SingleCos(e) * SingleSin(b), SingleSin(e), SingleCos(e) * SingleCos(b));
}

}  // namespace

float Enemy::Message(float value, int kind, World* world) {
  switch (kind) {
    case MsgDamage:
      State().life -= value;
      break;
    case MsgKill:
      Die(DeathKilled, world);
      KillShower(world);
      PlayLayered(State(), SoundBreak);
      break;
    case MsgMeleeHit:
      if (value > 1.0f) StrikeShower(value, world);
      Die(DeathStruck, world);
      PlayLayered(State(), SoundBreak2);
      break;
    default:
      break;
  }
  return 0.0f;
}

int Enemy::Die(int, World* world) {
  ActorState spawn;
  spawn.CopyFrom(State());
  spawn.life = 8.0f;
  spawn.position.y = State().position.y + 1.0f;
  spawn.size = D3DXVECTOR3(20.0f, 0.0f, 20.0f);
  SpawnInto<ExplosionSprite>(&world->effects, spawn);
  spawn.position.y = State().position.y + 3.5f;
  spawn.size = D3DXVECTOR3(10.0f, 10.0f, 10.0f);
  SpawnInto<ExplosionSprite>(&world->effects, spawn);
  if (world->scene) world->scene->Message(500.0f, MsgAddScore, world);
  return 0;
}

void Enemy::KillShower(World* world) {
  const float azimuthStep = 720.0f / debrisDensity;
  for (float elevation = 0.0f; elevation <= 60.0f; elevation += 30.0f) {
    for (float azimuth = 0.0f; azimuth < 360.0f; azimuth += azimuthStep) {
      DropItem(world, SphericalDirection(elevation, azimuth), 20.0f, debrisDensity * 100.0f);
    }
  }
}

void Enemy::StrikeShower(float combo, World* world) {
  // The shower grows with the combo, but past 25 it falls back to a 4 spread.
  float spread = SingleSqrt(combo);
  if (spread > 5.0f) spread = 4.0f;
  const float elevationStep = 30.0f / spread;
  const float azimuthStep = 60.0f / spread;
  for (float elevation = 0.0f; elevation <= 60.0f; elevation += elevationStep) {
    for (float azimuth = 0.0f; azimuth < 360.0f; azimuth += azimuthStep) {
      DropItem(world, SphericalDirection(elevation, azimuth), 20.0f * combo, ItemValue);
    }
  }
}

void Enemy::DropItem(World* world, const D3DXVECTOR3& direction, float speed, float value) {
  ActorState spawn;
  spawn.CopyFrom(State());
  spawn.velocity = direction * speed;
  spawn.life = value;
  spawn.stateCode = ItemStateWaiting;
  SpawnInto<PickupItem>(&world->pickupItems, spawn);
}
