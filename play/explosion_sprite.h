// A camera-facing explosion billboard: plays the 16-frame strip while it drifts,
// slows down and burns out; the base of the spark billboard.
#pragma once

#include "world/actor.h"

class ExplosionSprite : public Actor {
 public:
  // Links in front of next; the spawner stores it as the head of World::effects.
  ExplosionSprite(Actor* next, Actor** listHead, const ActorState& spawn);

  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // A camera-facing quad showing the current strip frame, into the explosion batch.
  int DrawTranslucent(IDirect3DDevice9* device, int pass) override;

  int Frame() const { return frame; }
  float BirthLife() const { return BillboardBirthLife; }

 protected:
  // Moves by the velocity and by the course's scroll.
  void Drift(float dt, World* world);
  // Burns 8 life per second; a living billboard joins the depth-sorted list,
  // a spent one asks for its deletion.
  void BurnDown(float dt, World* world);

  int frame;                 // strip frame 0 to 15
  float BillboardBirthLife;  // life at construction
};
