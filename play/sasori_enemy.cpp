// The scorpion's rings of shots.
#include "play/sasori_enemy.h"

#include "world/media_tables.h"
#include "play/enemy_shot.h"
#include "play/stage_object.h"

SasoriEnemy::SasoriEnemy(Actor* next, Actor** listHead, const ActorState& spawn)
    : Enemy(next, listHead, spawn) {
  fireTimer = 0.0f;
  meshSlot = MeshSasori;
}

int SasoriEnemy::Fire(float dt, World* world) {
  ActorState& s = State();
  if (s.position.z > -500.0f) fireTimer -= 0.5f * static_cast<float>(s.levelFactor) * dt;
  if (fireTimer > 0.0f) return 0;
  ActorState spawn;
  spawn.CopyFrom(s);
  spawn.life = 5.0f;
  spawn.size = D3DXVECTOR3(4.2f, 4.2f, 4.2f);
  const float cosYaw = SingleCos(s.yaw);
  const float sinYaw = SingleSin(s.yaw);
  // Seventeen spokes from -pi to pi (both ends, so two shots coincide): the ring
  // flies along the facing while it widens and its centre rises.
  for (int k = 0; k <= 16; ++k) {
    const float t = -SinglePi + static_cast<float>(k) * SinglePi / 8.0f + s.yaw;
    const float u = -2.0f * SingleSin(t);
    const float v = 1.0f - 2.0f * SingleCos(t);
    const float w = -100.0f;
    spawn.velocity = D3DXVECTOR3(u * cosYaw + w * sinYaw, v, -u * sinYaw + w * cosYaw);
    SpawnInto<EnemyShot>(&world->enemyShots, spawn);
  }
  fireTimer += 50.0f;
  return 0;
}
