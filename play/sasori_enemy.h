// The scorpion: walks like the regular enemy and fires rings of seventeen
// straight shots, more often the higher the score.
#pragma once

#include "play/enemy.h"

class SasoriEnemy : public Enemy {
 public:
  SasoriEnemy(Actor* next, Actor** listHead, const ActorState& spawn);

  // A ring at once, then one per 100 / level factor seconds within 500 ahead.
  int Fire(float dt, World* world) override;
};
