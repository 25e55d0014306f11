// Spark billboards: straight flight and shrinking with the remaining life.
#include "play/spark_sprite.h"

#include "play/stage_object.h"

SparkSprite::SparkSprite(Actor* next, Actor** listHead, const ActorState& spawn)
    : ExplosionSprite(next, listHead, spawn) {}

int SparkSprite::Update(const InputState*, float dt, World* world, void*) {
  Drift(dt, world);
  ActorState& s = State();
  // Size y keeps the birth size; x and z shrink with the life before this step.
  s.size.x = s.size.y * s.life / BillboardBirthLife;
  s.size.z = s.size.x;
  BurnDown(dt, world);
  return 0;
}

void EmitSpark(World* world, const ActorState& source, const D3DXVECTOR3& position,
               const D3DXVECTOR3& velocity, float life, float size) {
  ActorState spawn;
  spawn.CopyFrom(source);
  spawn.position = position;
  spawn.velocity = velocity;
  spawn.life = life;
  spawn.size = D3DXVECTOR3(size, size, size);
  SpawnInto<SparkSprite>(&world->effects, spawn);
}
