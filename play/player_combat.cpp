// The runner's fighting: strikes, volleys, contacts with enemies, the aim and
// the spark bursts that go with them.
#include <cmath>
#include <initializer_list>

#include "world/input_state.h"
#include "world/media_tables.h"
#include "world/random.h"
#include "play/player.h"
#include "play/player_shot.h"
#include "play/spark_sprite.h"
#include "play/stage_object.h"

namespace {

constexpr float VolleyPeriod = 0.1f;
constexpr float AimReach = 500.0f;

}  // namespace

void Player::StrikeOrFire(const InputState& input, World* world) {
  ActorState& s = State();
  HitSphere& strike = s.spheres[RunnerSphereStrike];
  // A press wins over a held button. Update calls this only once actionTimer is at 0 or below, so
  // a press during the cooldown starts no strike; kept held, it turns into volleys.
  if (NewlyPressed(input.shot, input.prevShot)) {
    actionTimer = strikeTime;
    if (!s.onGround) s.pitch += SingleTwoPi;
    strikeActive = 1;
    animSet = AnimStrike;
    animTime = 0.0f;
    static constexpr int StrikeVoices[3] = {SoundYa, SoundOharai, SoundHai};
    PlayLayered(s, StrikeVoices[NextRandom() % 3]);
  } else if (input.shot != 0 && !strikeActive) {
    FireVolley(world);
    actionTimer += VolleyPeriod;  // the remainder carries over, so volleys keep the rate
    strike.radius = 0.0f;
    PlayLayered(s, SoundShot);
  } else {
    // Idle time must not pile up: a timer left to sink would later release a volley in step after
    // step until it caught up.
    actionTimer = 0.0f;
    strike.radius = 0.0f;
  }
}

void Player::FireVolley(World* world) {
  const ActorState& s = State();
  ActorState spawn;
  spawn.CopyFrom(s);
  spawn.life = 2.3f;
  spawn.size = D3DXVECTOR3(1.15f, 1.725f, 1.725f);
  spawn.yaw = aimYaw;
  const float speed = 500.0f + std::fabs(s.velocity.z);
  // TouchAndAimEnemies leaves aimYaw alone when the list is empty, so it may be out of date; 0
  // sends the shots straight ahead.
  const float base = world->enemies ? aimYaw : 0.0f;
  for (const float spread : {-0.01f, 0.0f, 0.01f}) {
    // aimPitch is height per unit of ground distance: for an enemy 10 up and 100 away, a speed of
    // 500 climbs 50 a second and is level with it after 0.2 s. The spread of 0.01 parts
    // neighbouring shots by about 5 at a distance of 500.
    spawn.velocity =
        D3DXVECTOR3(-speed * SingleSin(base + spread), speed * aimPitch, -speed * SingleCos(base + spread));
    SpawnInto<PlayerShot>(&world->playerShots, spawn);
  }
}

void Player::TouchAndAimEnemies(World* world) {
  if (!world->enemies) return;
  float nearest = 0.0f;        // 0: no enemy chosen yet
  float candidate = SinglePi;  // faces the camera when no enemy is within reach
  for (Actor* enemy = world->enemies; enemy;) {
    const bool touched = TouchEnemy(enemy, world);
    AimAt(enemy->State(), nearest, candidate);
    // The link must be read before the delete frees the enemy. A touched enemy still counts for
    // this step's aim.
    Actor* next = enemy->Next();
    if (touched) delete enemy;
    enemy = next;
  }
  aimYaw = candidate;
}

bool Player::TouchEnemy(Actor* enemy, World* world) {
  const ActorState& s = State();
  const ActorState& e = enemy->State();
  // The body goes first. An idle strike sphere is the same point as the body, so only a swinging
  // one can lead to OnStrikeHit.
  for (const int mine : {RunnerSphereBody, RunnerSphereStrike}) {
    const D3DXVECTOR3 centre = SphereCentre(s, mine);
    for (int j = 0; j < e.sphereCount; ++j) {
      if (!SpheresTouch(centre, s.spheres[mine].radius, SphereCentre(e, j), e.spheres[j].radius)) {
        continue;
      }
      if (mine == RunnerSphereBody) {
        const float boss = world->scene ? world->scene->Message(0.0f, MsgQueryBoss, world) : 0.0f;
        Message(boss != 0.0f ? 10.0f : 1.0f, MsgDamage, world);
        enemy->Message(0.0f, MsgKill, world);
      } else {
        OnStrikeHit(enemy, world);
      }
      return true;
    }
  }
  return false;
}

void Player::OnStrikeHit(Actor* enemy, World* world) {
  ActorState& s = State();
  if (!s.onGround) {
    // A hit in the air bounces the runner and counts towards the combo.
    s.velocity.y = s.velocity.y < 0.0f ? RunnerJumpSpeed : s.velocity.y + 23.5f;
    ++combo;
  }
  // Sent after the count, so the first hit in the air reports 1. A hit on the ground reports 0, as
  // Land has cleared the combo.
  enemy->Message(static_cast<float>(combo), MsgMeleeHit, world);
  dashTime = 10.0f;
  PlayLayered(s, SoundDash);
  StrikeHitBurst(world);
  s.velocity.z += 10.0f;
  // Four hits take the limit from 120 to 200. SteerAndPace drops it back once dashTime, renewed
  // above, runs out.
  if (speedLimit < 200.0f) speedLimit += 20.0f;
}

void Player::AimAt(const ActorState& enemy, float& nearest, float& candidate) {
  const ActorState& s = State();
  const float dx = enemy.position.x - s.position.x;
  const float dz = enemy.position.z - s.position.z;
  const float dy = enemy.position.y - s.position.y;
  const float distance = SingleSqrt(dx * dx + dz * dz);
  // Straight above or below gives no direction to aim along.
  if (distance == 0.0f) return;
  // The reach bounds only what lies ahead; enemies behind compete by distance alone. A 0 in
  // nearest means no choice yet, which the early return for distance 0 keeps unambiguous.
  if ((nearest == 0.0f || nearest > distance) && dz > -AimReach) {
    nearest = distance;
    aimPitch = dy / distance;
    candidate = FacingYaw(dx, dz, distance);
  }
}

void Player::AirJumpBurst(World* world) {
  const ActorState& s = State();
  // Eight sparks, the last at 170, so the gap back to -180 is 10 degrees and not 50.
  for (int degrees = -180; degrees <= 170; degrees += 50) {
    const float a = static_cast<float>(degrees) * DegreesToRadians;
    EmitSpark(world, s, s.position, D3DXVECTOR3(50.0f * SingleCos(a), 0.0f, 50.0f * SingleSin(a)), 1.5f,
              2.0f);
  }
}

void Player::StrikeHitBurst(World* world) {
  const ActorState& s = State();
  const D3DXVECTOR3 origin(s.position.x, s.position.y, s.position.z - 50.0f);
  for (int degrees = -180; degrees <= 180; degrees += 5) {
    const float a = static_cast<float>(degrees) * DegreesToRadians;
    EmitSpark(world, s, origin, D3DXVECTOR3(50.0f * SingleCos(a), 50.0f * SingleSin(a), 50.0f), 8.0f, 10.0f);
  }
}

void Player::DamageBurst(World* world) {
  const ActorState& s = State();
  for (int elevation = -180; elevation <= 0; elevation += 45) {
    const float e = static_cast<float>(elevation) * DegreesToRadians;
    for (int azimuth = 0; azimuth <= 360; azimuth += 45) {
      const float a = static_cast<float>(azimuth) * DegreesToRadians;
      // The runner's speed is subtracted because forward is towards smaller z: the sparks keep up
      // with the runner.
      const D3DXVECTOR3 velocity(50.0f * SingleCos(a), 50.0f * SingleCos(e),
                                 -50.0f * SingleSin(a) - s.velocity.z);
      EmitSpark(world, s, s.position, velocity, 8.0f, 10.0f);
    }
  }
}
