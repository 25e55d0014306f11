// The eye's phase machine and the steering every boss shares.
#include "play/eye_boss.h"

#include "world/media_tables.h"
#include "play/stage_object.h"

namespace {

// Flies the boss and chooses its attack from one shared phase number. Steer sets velocities toward
// a target near the runner, and Fire reads the same phase to pick a pattern. Time ends the
// entrance and the hover, lost life ends each orbit, and the fall ends in BlowUp. Each change goes
// through EnterPhase, so the shots are cleared with it.
constexpr float CloseRate = 5.0f;  // of the gap to the target, per second
constexpr float OrbitRate = 5.0f;  // radians per second
constexpr float EyeDepth = -300.0f;

}  // namespace

EyeBoss::EyeBoss(Actor* next, Actor** listHead, const ActorState& spawn)
    : Enemy(next, listHead, spawn), phase(EyePhaseEntrance), phaseClock(0.0f), orbitAngle(0.0f) {
  State().life = 700.0f;
  State().spheres[0].radius = 80.0f;
  meshSlot = MeshEye;
}

int EyeBoss::Steer(float dt, World* world) {
  ActorState& s = State();
  phaseClock += dt;
  const D3DXVECTOR2 r = ReferencePoint(world, 10.0f);
  switch (phase) {
    case EyePhaseEntrance:
      // The clock runs on into the hover, which therefore ends 2 seconds after the boss came and
      // lasts only about half a second. The target sinks from 42 to about 27 above the reference
      // point meanwhile.
      MoveTowardUntil(r.x - 5.0f, r.y + 42.0f - 10.0f * phaseClock, 1.5f, EyePhaseHover, world);
      break;
    case EyePhaseHover:
      MoveTowardUntil(r.x - 5.0f, r.y + 12.0f, 2.0f, EyePhaseSmallOrbit, world);
      break;
    case EyePhaseFall:
      AdvanceOrbit(dt);
      // The spin rate depends on the life left: 5 radians per second at life 100, 0 at 200, and
      // the opposite way above that.
      FallSpinning(dt, r.x - 5.0f + 10.0f * SingleCos(orbitAngle), dt * (10.0f - s.life / 20.0f));
      // BlowUp sets life to -1, and the test for life above 0 keeps a dead boss from blowing up
      // again.
      if ((s.onGround != 0 || s.life < 10.0f) && s.life > 0.0f) {
        BlowUp(world);
        PlayLayered(s, SoundOrenobanana);
      }
      break;
    default: {  // the three orbits, each wider than the last
      const float radius = 5.0f * static_cast<float>(phase);
      AdvanceOrbit(dt);
      MoveToward(r.x - 5.0f + radius * SingleCos(orbitAngle), r.y + 8.0f + radius * SingleSin(orbitAngle));
      // Phases 3, 4 and 5 end below life 500, 400 and 300. One heavy hit still passes through them
      // one step at a time.
      if (s.life < 800.0f - 100.0f * static_cast<float>(phase)) EnterPhase(phase + 1, world);
      break;
    }
  }
  s.velocity.z = (EyeDepth - s.position.z) * 10.0f;
  return 0;
}

int EyeBoss::Fire(float dt, World* world) {
  switch (phase) {
    case 2:
      return AttackPhase2(dt, world);
    case 3:
      return AttackPhase3(dt, world);
    case 4:
      return AttackPhase4(dt, world);
    case 5:
      return AttackPhase5(dt, world);
    default:
      // Timers held at 0 make the first volley due in the first step of the next pattern.
      HoldFire();
      return 0;
  }
}

int EyeBoss::AttackPhase2(float, World*) { return 0; }

D3DXVECTOR2 EyeBoss::ReferencePoint(const World* world, float lift) const {
  if (!world->players) return D3DXVECTOR2(0.0f, 0.0f);
  const D3DXVECTOR3& runner = world->players->State().position;
  return D3DXVECTOR2(runner.x, runner.y + lift);
}

void EyeBoss::MoveToward(float x, float y) {
  ActorState& s = State();
  s.velocity.x = (x - s.position.x) * CloseRate;
  s.velocity.y = (y - s.position.y) * CloseRate;
}

void EyeBoss::MoveTowardUntil(float x, float y, float leaveAt, std::uint16_t next, World* world) {
  MoveToward(x, y);
  if (phaseClock > leaveAt) EnterPhase(next, world);
}

void EyeBoss::AdvanceOrbit(float dt) { orbitAngle = WrapAbovePi(orbitAngle + OrbitRate * dt); }

void EyeBoss::EnterPhase(std::uint16_t next, World* world) {
  phase = next;
  ClearEnemyShots(world);
}

void EyeBoss::HoldFire() {
  fireTimer = 0.0f;
  secondFireTimer = 0.0f;
}

void EyeBoss::FallSpinning(float dt, float targetX, float spin) {
  ActorState& s = State();
  s.velocity.y -= Gravity * dt;
  // Only x is steered here, since MoveToward would overwrite the falling speed in y.
  s.velocity.x = (targetX - s.position.x) * CloseRate;
  s.yaw = WrapAbovePi(s.yaw + spin);
  s.pitch = WrapAbovePi(s.pitch + spin);
}

void EyeBoss::BlowUp(World* world) {
  State().life = -1.0f;
  // A strike of combo 1 makes no shower: only the death and its sound.
  Message(1.0f, MsgMeleeHit, world);
  Die(DeathBlowUp, world);
}
