// Explosion billboards: drift, damping, strip frames and the depth-sorted list.
#include "play/explosion_sprite.h"

#include <initializer_list>

#include "play/stage_object.h"

ExplosionSprite::ExplosionSprite(Actor* next, Actor** listHead, const ActorState& spawn)
    : Actor(next, listHead, spawn), frame(0), BillboardBirthLife(spawn.life) {}

void ExplosionSprite::Drift(float dt, World* world) {
  ActorState& s = State();
  s.position.x += s.velocity.x * dt;
  s.position.z += s.velocity.z * dt;
  s.position.y += s.velocity.y * dt;
  s.position.z -= ScrollStep(world);
}

void ExplosionSprite::BurnDown(float dt, World* world) {
  ActorState& s = State();
  s.life -= 8.0f * dt;
  frame = static_cast<int>(16.0f * (BillboardBirthLife - s.life) / BillboardBirthLife) % 16;
  if (s.life <= 0.0f) {
    world->pendingDelete = this;
  } else {
    InsertByDepth(world);
  }
}

int ExplosionSprite::Update(const InputState*, float dt, World* world, void*) {
  Drift(dt, world);
  // The damping is per step, not per second: it slows an explosion to a crawl
  // within its first second whatever the frame rate of the logic.
  ActorState& s = State();
  for (float* component : {&s.velocity.x, &s.velocity.z, &s.velocity.y}) {
    if (*component < -0.1f || *component > 0.1f) *component *= 0.9f;
  }
  BurnDown(dt, world);
  return 0;
}
