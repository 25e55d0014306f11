// The last boss's phase machine.
#include "play/bekura_boss.h"

#include "world/media_tables.h"
#include "play/stage_object.h"

namespace {

// The depth each phase holds, relative to the camera.
constexpr float NearDepth = -200.0f;
constexpr float MiddleDepth = -300.0f;
constexpr float FarDepth = -400.0f;

// The depth the boss holds in a phase before the charge.
float HeldDepth(std::uint16_t phase) {
  // Relies on the order of the phase values: 0 and 1 are near, 2 to 4 in the middle, 5 far.
  if (phase <= BekuraPhaseHover) return NearDepth;
  return phase == BekuraPhaseWideOrbit ? FarDepth : MiddleDepth;
}

}  // namespace

BekuraBoss::BekuraBoss(Actor* next, Actor** listHead, const ActorState& spawn) : EyeBoss(next, listHead, spawn) {
  State().life = 2100.0f;
  State().spheres[0].radius = 50.0f;
  meshSlot = MeshBekura;
}

int BekuraBoss::Steer(float dt, World* world) {
  ActorState& s = State();
  phaseClock += dt;
  const D3DXVECTOR2 r = ReferencePoint(world, 0.0f);
  // The speed is five times the remaining gap, so the boss eases into place: at -220 with -200 to
  // hold, it moves at 100.
  if (phase != BekuraPhaseCharge) s.velocity.z = (HeldDepth(phase) - s.position.z) * 5.0f;
  switch (phase) {
    case BekuraPhaseEntrance:
      // The target sinks 10 a second from 52 above the reference point, and after 3 seconds is at
      // the hover height of 22.
      MoveTowardUntil(r.x - 5.0f, r.y + 52.0f - 10.0f * phaseClock, 3.0f, BekuraPhaseHover, world);
      break;
    case BekuraPhaseHover:
      MoveTowardUntil(r.x - 5.0f, r.y + 22.0f, 4.0f, BekuraPhaseBob, world);
      break;
    case BekuraPhaseBob:
      AdvanceOrbit(dt);
      MoveToward(r.x, r.y + 18.0f + 3.0f * SingleSin(orbitAngle));
      if (s.life < 1800.0f) EnterPhase(BekuraPhaseOrbit, world);
      break;
    case BekuraPhaseWideOrbit:
      AdvanceOrbit(dt);
      MoveToward(r.x - 5.0f + 8.0f * SingleCos(orbitAngle), r.y + 18.0f + 4.0f * SingleSin(orbitAngle));
      if (s.life < 600.0f) StartCharge(world);
      break;
    case BekuraPhaseCharge:
      MoveToward(r.x, r.y);
      s.velocity.z = 100.0f;  // straight at the camera
      // The roll rate changes with life: -20 at 600, 0 at 200, and 10 at 0, so the spin slows,
      // stops and reverses.
      s.roll = WrapAbovePi(s.roll + dt * (10.0f - s.life / 20.0f));
      break;
    default: {  // phases 3 and 4
      const float p = static_cast<float>(phase);
      AdvanceOrbit(dt);
      // The phase number sets both the orbit and its end: phase 3 circles 6 by 3 until life is
      // below 1350, phase 4 circles 8 by 4 until below 1000.
      MoveToward(r.x - 5.0f + 2.0f * p * SingleCos(orbitAngle), r.y + 18.0f + p * SingleSin(orbitAngle));
      if (s.life < 2400.0f - 350.0f * p) EnterPhase(phase + 1, world);
      break;
    }
  }
  return 0;
}

void BekuraBoss::StartCharge(World* world) {
  ActorState& s = State();
  phase = BekuraPhaseCharge;
  PlayLayered(s, SoundBekura2);
  ClearEnemyShots(world);
  // A small pull back, replaced by the charge speed at the next Steer.
  s.velocity.z -= 10.0f;
  s.spheres[0].radius = 5.0f;
}

int BekuraBoss::Fire(float dt, World* world) {
  // AttackPhase6 is first declared in this class rather than overridden, so the charge is
  // dispatched here and the other phases go to EyeBoss.
  if (phase == BekuraPhaseCharge) return AttackPhase6(dt, world);
  return EyeBoss::Fire(dt, world);
}
