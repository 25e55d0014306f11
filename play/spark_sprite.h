// A glowing spark billboard: flies at a constant velocity and shrinks to nothing.
#pragma once

#include "play/explosion_sprite.h"

class SparkSprite : public ExplosionSprite {
 public:
  SparkSprite(Actor* next, Actor** listHead, const ActorState& spawn);

  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // A camera-facing quad of the whole glow picture, into the spark batch.
  int DrawTranslucent(IDirect3DDevice9* device, int pass) override;
};

// Links one spark at the head of World::effects, made from a copy of source with
// the given position, velocity, life and cubic size.
void EmitSpark(World* world, const ActorState& source, const D3DXVECTOR3& position,
               const D3DXVECTOR3& velocity, float life, float size);
