// The mantis: floats at its spawn height, spins and drifts sideways across the
// course, bouncing off walls; it never fires.
#pragma once

#include "play/enemy.h"

class TourouEnemy : public Enemy {
 public:
  TourouEnemy(Actor* next, Actor** listHead, const ActorState& spawn);

  // Spins at one radian per second and feels no gravity.
  int Steer(float dt, World* world) override;
  int Fire(float dt, World* world) override;
};
