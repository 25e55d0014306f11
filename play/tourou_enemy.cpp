// The mantis's spin and float.
#include "play/tourou_enemy.h"

#include "world/media_tables.h"
#include "play/stage_object.h"

TourouEnemy::TourouEnemy(Actor* next, Actor** listHead, const ActorState& spawn)
    : Enemy(next, listHead, spawn) {
  meshSlot = MeshTourou;
}

int TourouEnemy::Steer(float dt, World*) {
  ActorState& s = State();
  s.yaw += dt;
  // One turn back is enough while a step adds less than a full turn.
  if (s.yaw >= SinglePi) s.yaw -= SingleTwoPi;
  // Cleared on every call, so no fall speed builds up.
  s.velocity.y = 0.0f;
  return 0;
}

int TourouEnemy::Fire(float, World*) { return 0; }
