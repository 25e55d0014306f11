// The enemy shots that fall under gravity: plain falling shots, droplets that
// vanish once they land, and spouts that keep throwing droplets up.
#pragma once

#include "play/enemy_shot.h"

class FallingShot : public EnemyShot {
 public:
  FallingShot(Actor* next, Actor** listHead, const ActorState& spawn);
  int ApplyMotion(float dt, World* world) override;
};

class DropletShot : public EnemyShot {
 public:
  DropletShot(Actor* next, Actor** listHead, const ActorState& spawn);
  // Falls, and is gone in the step after it lands.
  int ApplyMotion(float dt, World* world) override;
};

class SpoutShot : public EnemyShot {
 public:
  SpoutShot(Actor* next, Actor** listHead, const ActorState& spawn);
  // Falls and throws a droplet straight up every 0.1 seconds.
  int ApplyMotion(float dt, World* world) override;

 private:
  float throwTimer;  // seconds to the next droplet
};
