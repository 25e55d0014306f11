// Motion steps of the falling enemy shots.
#include "play/enemy_shot_kinds.h"

#include "play/stage_object.h"

// Applies gravity to the falling shots. The base Update calls these overrides before Move, so the
// new velocity.y counts in the same step, while groundHeight is still the last step's.
FallingShot::FallingShot(Actor* next, Actor** listHead, const ActorState& spawn)
    : EnemyShot(next, listHead, spawn) {}

int FallingShot::ApplyMotion(float dt, World*) {
  State().velocity.y -= Gravity * dt;
  return 0;
}

DropletShot::DropletShot(Actor* next, Actor** listHead, const ActorState& spawn)
    : EnemyShot(next, listHead, spawn) {}

int DropletShot::ApplyMotion(float dt, World* world) {
  ActorState& s = State();
  s.velocity.y -= Gravity * dt;
  // Move leaves a landed droplet at exactly the ground height, so equality has to count as landed.
  if (s.groundHeight >= s.position.y) world->pendingDelete = this;
  return 0;
}

SpoutShot::SpoutShot(Actor* next, Actor** listHead, const ActorState& spawn)
    : EnemyShot(next, listHead, spawn), throwTimer(0.0f) {}

int SpoutShot::ApplyMotion(float dt, World* world) {
  ActorState& s = State();
  s.velocity.y -= Gravity * dt;
  throwTimer -= dt;
  if (throwTimer <= 0.0f) {
    // Adding the period carries lateness over: a timer at -0.02 restarts at 0.08.
    throwTimer += 0.1f;
    ActorState spawn;
    spawn.CopyFrom(s);
    spawn.velocity = D3DXVECTOR3(0.0f, 50.0f, 0.0f);
    SpawnInto<DropletShot>(&world->enemyShots, spawn);
  }
  return 0;
}
