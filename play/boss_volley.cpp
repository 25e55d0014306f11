// The spawn state of a boss's volley.
#include "play/boss_volley.h"

BossVolley::BossVolley(const ActorState& boss, World* world, float life, float size) : boss(boss), world(world) {
  // Copied first, since the copy would otherwise overwrite the volley's own life and size.
  spawn.CopyFrom(boss);
  spawn.life = life;
  SetSize(size);
}

void BossVolley::OffsetBy(float t) {
  // Measured from the boss and not from the last place, so repeated calls do not add up.
  spawn.position = D3DXVECTOR3(boss.position.x - SingleSin(t), boss.position.y - SingleCos(t), boss.position.z);
}

void BossVolley::Beside(float dx) {
  spawn.position.x = boss.position.x + dx;
  spawn.position.z = boss.position.z;
}

void BossVolley::SetSize(float size) { spawn.size = D3DXVECTOR3(size, size, size); }
