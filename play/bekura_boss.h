// The last boss: sinks in, bobs and circles ever wider behind a thickening
// barrage, then shrinks to a small target and charges at the runner,
// dropping droplets, until it is destroyed or flies past.
#pragma once

#include "play/eye_boss.h"

enum BekuraBossPhase : std::uint16_t {
  BekuraPhaseEntrance = 0,
  BekuraPhaseHover = 1,
  BekuraPhaseBob = 2,        // bobs above the runner behind groups of rings
  BekuraPhaseOrbit = 3,      // 3 and 4: circles, firing turning rings and side fans
  BekuraPhaseWideOrbit = 5,  // further back, crosses, fans and spouts
  BekuraPhaseCharge = 6,
};

class BekuraBoss : public EyeBoss {
 public:
  // Links in front of next; the play scene stores it as the head of World::enemies.
  BekuraBoss(Actor* next, Actor** listHead, const ActorState& spawn);

  int Steer(float dt, World* world) override;
  int Fire(float dt, World* world) override;

  // Turning crosses with fans beside them, and spouts once a second.
  int AttackPhase5(float dt, World* world) override;
  // Turning rings of spouts with fans beside them.
  int AttackPhase4(float dt, World* world) override;
  // Turning rings of falling shots with fans beside them.
  int AttackPhase3(float dt, World* world) override;
  // Groups of twelve rings of falling shots.
  int AttackPhase2(float dt, World* world) override;
  // Droplets left behind along the charge.
  virtual int AttackPhase6(float dt, World* world);

 private:
  void StartCharge(World* world);
  // The pattern of phases 3 and 4: a ring of the kind turned by the roll,
  // then the side fans, every half second.
  template <class RingShot>
  int TurningRing(const struct AngleSet& ring, float speedZ, float dt, World* world);
};
