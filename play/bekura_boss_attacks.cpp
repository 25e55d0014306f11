// The last boss's patterns, one per phase from its first orbit to the charge.
#include <initializer_list>

#include "play/bekura_boss.h"
#include "play/boss_volley.h"
#include "play/enemy_shot_kinds.h"

namespace {

constexpr float BekuraShotLife = 8.0f;
constexpr float FanOffset = 20.0f;  // the side fans rise this far to each side of the boss

// A fan of falling shots on each side of the boss, at the height of the last shot.
void SideFans(BossVolley& volley, const AngleSet& fan, float rise) {
  fan.ForEach([&](float b) {
    const D3DXVECTOR3 velocity(50.0f * SingleSin(b), rise, 50.0f * SingleCos(b));
    for (const float side : {FanOffset, -FanOffset}) {
      volley.Beside(side);
      volley.Fire<FallingShot>(velocity);
    }
  });
}

}  // namespace

int BekuraBoss::AttackPhase2(float dt, World* world) {
  fireTimer -= dt;
  if (fireTimer > 0.0f) return 0;
  BossVolley volley(State(), world, BekuraShotLife, 4.2f);
  RingOf32.ForEach([&](float a) {
    volley.OffsetBy(a);
    volley.Fire<FallingShot>(D3DXVECTOR3(-70.0f * SingleSin(a), -60.0f * SingleCos(a), 100.0f));
  });
  // Twelve rings close together, then a second's pause.
  if (volleyCount > 10.0f) {
    volleyCount = 0.0f;
    fireTimer += 1.0f;
  } else {
    fireTimer += 0.05f;
    volleyCount += 1.0f;
  }
  return 0;
}

template <class RingShot>
int BekuraBoss::TurningRing(const AngleSet& ring, float speedZ, float dt, World* world) {
  ActorState& s = State();
  fireTimer -= dt;
  s.roll = WrapAbovePi(s.roll + 2.0f * dt);
  if (fireTimer > 0.0f) return 0;
  BossVolley volley(s, world, BekuraShotLife, 4.2f);
  ring.ForEach([&](float a) {
    const float t = a + s.roll;
    volley.OffsetBy(t);
    volley.FireWithClimber<RingShot>(D3DXVECTOR3(-40.0f * SingleSin(t), -50.0f * SingleCos(t), speedZ));
  });
  SideFans(volley, FanOf11, 50.0f);
  fireTimer += 0.5f;
  return 0;
}

int BekuraBoss::AttackPhase3(float dt, World* world) { return TurningRing<FallingShot>(RingOf17, 0.0f, dt, world); }

int BekuraBoss::AttackPhase4(float dt, World* world) { return TurningRing<SpoutShot>(RingOf8, 50.0f, dt, world); }

int BekuraBoss::AttackPhase5(float dt, World* world) {
  ActorState& s = State();
  fireTimer -= dt;
  secondFireTimer -= dt;
  s.roll = WrapAbovePi(s.roll + dt);
  BossVolley volley(s, world, BekuraShotLife, 4.2f);
  if (fireTimer <= 0.0f) {
    // Two crosses turning opposite ways.
    Cross.ForEach([&](float a) {
      for (const float sense : {-1.0f, 1.0f}) {
        const float t = a + sense * s.roll;
        volley.OffsetBy(t);
        volley.Fire<EnemyShot>(D3DXVECTOR3(-50.0f * SingleSin(t), -50.0f * SingleCos(t), 150.0f));
      }
    });
    SideFans(volley, FanOf6, 80.0f);
    fireTimer += 0.07f;
  }
  if (secondFireTimer <= 0.0f) {
    volley.At(s.position);
    volley.SetSize(8.0f);
    for (const float vx : {0.0f, 40.5f, -40.5f}) volley.Fire<SpoutShot>(D3DXVECTOR3(vx, 0.0f, 50.0f));
    secondFireTimer += 1.0f;
  }
  return 0;
}

int BekuraBoss::AttackPhase6(float dt, World* world) {
  ActorState& s = State();
  fireTimer -= dt;
  if (fireTimer <= 0.0f) {
    BossVolley volley(s, world, BekuraShotLife, 10.2f);
    volley.At(D3DXVECTOR3(s.position.x, s.position.y, s.position.z + 5.0f));
    volley.Fire<DropletShot>(D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    fireTimer += 0.05f;
  }
  // The timer runs down twice as fast as play: droplets in two steps out of three.
  fireTimer -= dt;
  return 0;
}
