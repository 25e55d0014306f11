// The eye's three patterns: a volley every 0.3 seconds while the eye turns
// about its forward axis.
#include <initializer_list>

#include "play/boss_volley.h"
#include "play/enemy_shot_kinds.h"
#include "play/eye_boss.h"

namespace {

// Fires the eye's volleys on one shared timer. Each pattern asks EyeVolleyDue first, which also
// turns the eye in steps without a volley, so it must be called once per step.
constexpr float EyeShotLife = 8.0f;
constexpr float EyeVolleyPeriod = 0.3f;

}  // namespace

bool EyeBoss::EyeVolleyDue(float dt) {
  fireTimer -= dt;
  State().roll = WrapAbovePi(State().roll + 2.0f * dt);
  if (fireTimer > 0.0f) return false;
  // The overshoot is kept: a timer at -0.01 restarts at 0.29.
  fireTimer += EyeVolleyPeriod;
  return true;
}

int EyeBoss::AttackPhase3(float dt, World* world) {
  if (!EyeVolleyDue(dt)) return 0;
  BossVolley volley(State(), world, EyeShotLife, 4.2f);
  const float roll = State().roll;
  RingOf17.ForEach([&](float a) {
    const float t = a + roll;
    // The z speed follows the unturned angle, so a = 0 gives -1 and a = 2 gives 0 whatever the
    // roll.
    const D3DXVECTOR3 velocity(-80.0f * SingleSin(t), -80.0f * SingleCos(t), a / 2.0f - 1.0f);
    volley.OffsetBy(t);
    volley.FireWithClimber<FallingShot>(velocity);
  });
  return 0;
}

int EyeBoss::AttackPhase4(float dt, World* world) {
  if (!EyeVolleyDue(dt)) return 0;
  BossVolley volley(State(), world, EyeShotLife, 4.2f);
  RingOf40.ForEach(
      [&](float a) { volley.Fire<EnemyShot>(D3DXVECTOR3(-8.5f * SingleSin(a), -10.0f - 8.5f * SingleCos(a), 80.0f)); });
  return 0;
}

int EyeBoss::AttackPhase5(float dt, World* world) {
  if (!EyeVolleyDue(dt)) return 0;
  BossVolley volley(State(), world, EyeShotLife, 8.2f);
  for (const float vx : {0.0f, -1.0f, 1.0f}) volley.Fire<SpoutShot>(D3DXVECTOR3(vx, 0.0f, 130.0f));
  return 0;
}
