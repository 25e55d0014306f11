// The eye, the second boss and the base of the other two: far more life than
// an enemy, a phase machine that sets where it flies relative to the runner
// and which pattern it fires, shots on screen turned into items at every
// phase change, and a fall that blows it up.
#pragma once

#include <cstdint>

#include "play/enemy.h"

// The eye's phases; it never takes phase 2.
enum EyeBossPhase : std::uint16_t {
  EyePhaseEntrance = 0,  // sinks into view
  EyePhaseHover = 1,
  EyePhaseSmallOrbit = 3,  // 3 to 5: ever wider circles, one pattern each
  EyePhaseWideOrbit = 5,
  EyePhaseFall = 6,  // falls spinning until it blows up
};

class EyeBoss : public Enemy {
 public:
  // Links in front of next; the play scene stores it as the head of World::enemies.
  EyeBoss(Actor* next, Actor** listHead, const ActorState& spawn);

  // A hemisphere of explosions and a ring of items, and the shots on screen
  // become items; no score.
  int Die(int cause, World* world) override;
  // The phase machine: where the boss flies and when the phase moves on.
  int Steer(float dt, World* world) override;
  // The phase's pattern, or both fire timers held at 0 between patterns.
  int Fire(float dt, World* world) override;

  // Every enemy shot becomes a homing item worth 500, and the list ends empty.
  virtual int ClearEnemyShots(World* world);
  // Spouts straight at the camera.
  virtual int AttackPhase5(float dt, World* world);
  // A widening cone of forty straight shots.
  virtual int AttackPhase4(float dt, World* world);
  // A turning ring of falling shots, with straight ones where it points up.
  virtual int AttackPhase3(float dt, World* world);
  // No phase of the eye fires it.
  virtual int AttackPhase2(float dt, World* world);

  std::uint16_t Phase() const { return phase; }
  float PhaseClock() const { return phaseClock; }
  float SecondFireTimer() const { return secondFireTimer; }

 protected:
  // The runner's x and its y plus lift; (0, 0) without a runner.
  D3DXVECTOR2 ReferencePoint(const World* world, float lift) const;
  // Sets the vertical plane's velocity to close on the target by 5 times the gap per second.
  void MoveToward(float x, float y);
  // Moves toward (x, y) and enters next once the phase clock passes leaveAt.
  void MoveTowardUntil(float x, float y, float leaveAt, std::uint16_t next, World* world);
  void AdvanceOrbit(float dt);
  // Stores the new phase and turns the shots on screen into items.
  void EnterPhase(std::uint16_t next, World* world);
  void HoldFire();
  // Falls under gravity, follows targetX sideways and spins by spin about yaw and pitch.
  void FallSpinning(float dt, float targetX, float spin);
  // Two deaths at once, so twice the wreckage.
  void BlowUp(World* world);

  std::uint16_t phase;  // a phase of the boss's own machine
  float phaseClock;     // seconds since the boss came; never reset
  float orbitAngle;     // of the circling and bobbing movements

 private:
  bool EyeVolleyDue(float dt);
  void ExplosionHemisphere(ActorState& spawn, World* world);
  void ItemRing(ActorState& spawn, World* world);
};
