// The bones' phase machine and its two patterns.
#include "play/bone_boss.h"

#include <initializer_list>

#include "world/media_tables.h"
#include "play/boss_volley.h"
#include "play/enemy_shot_kinds.h"

namespace {

constexpr float BoneDepth = -300.0f;
constexpr float BoneShotLife = 5.0f;

}  // namespace

BoneBoss::BoneBoss(Actor* next, Actor** listHead, const ActorState& spawn) : EyeBoss(next, listHead, spawn) {
  // Steer changes phase as this runs down: circling ends below 400, bobbing below 300 and spinning
  // below 100.
  State().life = 500.0f;
  State().spheres[0].radius = 50.0f;
  meshSlot = MeshBone;
  phase = BonePhaseEntrance;
}

int BoneBoss::Steer(float dt, World* world) {
  ActorState& s = State();
  phaseClock += dt;
  const D3DXVECTOR2 r = ReferencePoint(world, 0.0f);
  switch (phase) {
    case BonePhaseEntrance:
      // The target sinks 30 a second from 42 above the reference point, and after one second is at
      // the 12 that the settle phase aims for.
      MoveTowardUntil(r.x, r.y + 42.0f - 30.0f * phaseClock, 1.0f, BonePhaseSettle, world);
      break;
    case BonePhaseSettle:
      MoveTowardUntil(r.x, r.y + 12.0f, 1.0f, BonePhaseCircle, world);
      break;
    case BonePhaseCircle:
      AdvanceOrbit(dt);
      MoveToward(r.x + 10.0f * SingleCos(orbitAngle), r.y + 8.0f + 3.0f * SingleSin(orbitAngle));
      if (s.life < 400.0f) EnterPhase(BonePhaseBob, world);
      break;
    case BonePhaseBob:
      AdvanceOrbit(dt);
      MoveToward(r.x, r.y + 20.0f + 3.0f * SingleSin(orbitAngle));
      if (s.life < 300.0f) EnterPhase(BonePhaseSpin, world);
      break;
    case BonePhaseSpin:
      AdvanceOrbit(dt);
      // The spin speeds up as life falls: 0 at 300, 5 at 200 and 10 at 100.
      s.yaw = WrapAbovePi(s.yaw + dt * (10.0f - (s.life - 100.0f) / 20.0f));
      MoveToward(r.x + 20.0f * SingleCos(orbitAngle), r.y + 20.0f);
      if (s.life < 100.0f) {
        EnterPhase(BonePhaseFall, world);
        // Set after MoveToward and EnterPhase, so neither can overwrite the hop.
        s.velocity.y = 30.0f;  // a hop before the fall
      }
      break;
    case BonePhaseFall:
      AdvanceOrbit(dt);
      // The turn carries on from life: a rate of 5 at 100, rising to 10 at 0.
      FallSpinning(dt, r.x + 20.0f * SingleCos(orbitAngle), dt * (10.0f - s.life / 20.0f));
      if (s.onGround != 0) BlowUp(world);
      break;
  }
  if (s.life <= 0.0f) PlayLayered(s, SoundNanja);
  // Pulls toward the held depth in all phases, at five times the gap: at -280 the speed is -100.
  s.velocity.z = (BoneDepth - s.position.z) * 5.0f;
  return 0;
}

int BoneBoss::Fire(float dt, World* world) {
  fireTimer -= dt;
  // Unlike the other patterns, a timer of exactly 0 is not yet due.
  if (!(fireTimer < 0.0f)) return 0;
  switch (phase) {
    case BonePhaseCircle:
      FireRing(world);
      // Adding instead of assigning keeps the overshoot: a timer at -0.01 becomes 0.39, so the
      // average pace stays at one ring per 0.4 seconds.
      fireTimer += 0.4f;
      break;
    case BonePhaseBob:
    case BonePhaseSpin:
      FireTriple(world);
      fireTimer += 0.02f;
      break;
    default:
      // Phases without a pattern hold the timer at 0; otherwise it would sink further each step
      // and the next pattern would start with a burst.
      fireTimer = 0.0f;
      break;
  }
  return 0;
}

void BoneBoss::FireRing(World* world) {
  BossVolley volley(State(), world, BoneShotLife, 4.2f);
  RingOf129.ForEach([&](float a) {
    volley.OffsetBy(a);
    // Offset and velocity share the angle, so the ring widens evenly: at angle 0 a shot starts
    // below the centre and moves down at 30.
    volley.Fire<EnemyShot>(D3DXVECTOR3(-30.0f * SingleSin(a), -30.0f * SingleCos(a), 2.0f));
  });
}

// Three falling shots along the facing: one lobbed up the middle, two flatter
// ones a quarter radian to each side.
void BoneBoss::FireTriple(World* world) {
  const ActorState& s = State();
  BossVolley volley(s, world, BoneShotLife, 4.2f);
  volley.At(D3DXVECTOR3(s.position.x, s.position.y - 2.0f, s.position.z));
  // At yaw 0 this is (0, 10, -100): the facing is along -z.
  volley.Fire<FallingShot>(D3DXVECTOR3(-100.0f * SingleSin(s.yaw), 10.0f, -100.0f * SingleCos(s.yaw)));
  for (const float side : {-0.25f, 0.25f}) {
    const float yaw = s.yaw + side;
    volley.Fire<FallingShot>(D3DXVECTOR3(-100.0f * SingleSin(yaw), 0.5f, -100.0f * SingleCos(yaw)));
  }
}
