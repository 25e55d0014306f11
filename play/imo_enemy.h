// The caterpillar: walks and turns like the regular enemy but never fires.
#pragma once

#include "play/enemy.h"

class ImoEnemy : public Enemy {
 public:
  ImoEnemy(Actor* next, Actor** listHead, const ActorState& spawn);

  int Fire(float dt, World* world) override;
};
