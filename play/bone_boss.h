// The bones, the first boss: drops in, circles and bobs above the runner with
// rings and triples of shots, then spins, hops and blows up where it lands.
#pragma once

#include "play/eye_boss.h"

// The bones' phases, in the order it takes them: 3, 2, 1, 0, 4, 5.
enum BoneBossPhase : std::uint16_t {
  BonePhaseBob = 0,     // bobs high above the runner, firing triples
  BonePhaseCircle = 1,  // circles the runner, firing rings
  BonePhaseSettle = 2,  // one step between the entrance and the circling
  BonePhaseEntrance = 3,
  BonePhaseSpin = 4,  // sweeps its triples around as it spins
  BonePhaseFall = 5,  // falls after a hop; lands and blows up
};

class BoneBoss : public EyeBoss {
 public:
  // Links in front of next; the play scene stores it as the head of World::enemies.
  BoneBoss(Actor* next, Actor** listHead, const ActorState& spawn);

  int Steer(float dt, World* world) override;
  // Rings while circling, triples along its facing while bobbing and spinning.
  int Fire(float dt, World* world) override;

 private:
  void FireRing(World* world);
  void FireTriple(World* world);
};
