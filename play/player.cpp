// The runner's step: states, movement over the course, turning, steering and pace.
#include "play/player.h"

#include <algorithm>

#include "world/input_state.h"
#include "world/media_tables.h"
#include "play/course_grid.h"
#include "play/stage_object.h"

namespace {

constexpr float MaxHeadTurn = 2.5132742f;  // 0.8 pi
constexpr float FallLimit = -10.0f;

void SendRunOver(World* world) {
  if (world->scene) world->scene->Message(0.0f, MsgRunOver, world);
}

}  // namespace

Player::Player(Actor* next, Actor** listHead, const ActorState& spawn)
    : Actor(next, listHead, spawn),
      swirlAngle(0.0f),
      strikeActive(0),
      strikeTime(0.5f),
      speedLimit(120.0f),
      baseSpeedLimit(120.0f),
      dashTime(0.0f),
      heading(0.0f),
      aimYaw(0.0f),
      chestTurn(0.0f),
      headTurn(0.0f),
      aimPitch(0.0f),
      actionTimer(0.0f),
      animTime(0.0f),
      animSet(AnimStand),
      combo(0),
      airJumpReady(0) {
  ActorState& s = State();
  s.size = D3DXVECTOR3(3.0f, 3.0f, 3.0f);
  s.life = 2.0f;
  s.stateCode = RunnerStateNormal;
  s.spheres = new HitSphere[RunnerSphereCount];
  s.sphereCount = RunnerSphereCount;
  s.spheres[RunnerSphereBody] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f};
  s.spheres[RunnerSphereStrike] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0.0f};
  s.spheres[RunnerSphereMagnet] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 10.0f};
}

float Player::Message(float value, int kind, World* world) {
  ActorState& s = State();
  switch (kind) {
    case MsgDamage:
      // Damage counts only in the normal state. The first touch of a step changes the state, so
      // further touches in that step cost nothing.
      if (s.stateCode != RunnerStateNormal) return 0.0f;
      s.life -= value;
      // A life of exactly 0 survives. From the starting 2, touches costing 1 leave 1, 0 and then
      // -1, so the third begins the dying; a touch costing 10 during a boss fight does so at once.
      s.stateCode = s.life < 0.0f ? RunnerStateDying : RunnerStateHit;
      DamageBurst(world);
      PlayLayered(s, SoundCrash);
      PlayLayered(s, SoundAita);
      return 0.0f;
    case MsgQueryAimYaw:
      return aimYaw;
    case MsgItemPicked:
      dashTime = std::min(dashTime + 0.01f, 10.0f);
      return 0.0f;
    case MsgQueryCombo:
      return static_cast<float>(combo);
    default:
      return 0.0f;
  }
}

// The order matters. The strike sphere is set from the lowered timer before a new strike can
// start, so a strike begun now goes live in the next step. Steering comes last, so its velocity
// moves the runner in the next step. input is needed in every state, extra only in the default
// case.
int Player::Update(const InputState* input, float dt, World* world, void* extra) {
  ActorState& s = State();
  s.pitch -= s.pitch * 10.0f * dt;
  switch (s.stateCode) {
    case RunnerStateHit:
      // The hit is forgiven: every shot in flight goes, and this step stands still.
      while (world->enemyShots) delete world->enemyShots;
      s.stateCode = RunnerStateNormal;
      break;
    case RunnerStateDying:
      UpdateDying(dt, world);
      break;
    default:
      UpdateMovement(*input, dt, world, *static_cast<const CourseGrid*>(extra));
      break;
  }
  TurnBodyAndHead(dt);
  actionTimer -= dt;
  SetStrikeSphere();
  if (actionTimer <= 0.0f) StrikeOrFire(*input, world);
  TouchAndAimEnemies(world);
  SteerAndPace(*input, dt, world);
  return 0;
}

// Each coordinate closes 4 * dt of its gap to (0, 20, 3), so y nears 20 ever more slowly and the
// end is tested at 19. From y 0 that takes about 0.75 s with small steps.
void Player::UpdateDying(float dt, World* world) {
  ActorState& s = State();
  s.position.x -= s.position.x * 4.0f * dt;
  s.position.z += (3.0f - s.position.z) * 4.0f * dt;
  s.position.y += (20.0f - s.position.y) * 4.0f * dt;
  s.yaw = WrapAbovePi(s.yaw + 10.0f * dt);
  s.roll = WrapAbovePi(s.roll + 10.0f * dt);
  s.pitch = WrapAbovePi(s.pitch + 10.0f * dt);
  if (s.position.y > 19.0f) {
    SendRunOver(world);
    // Only marked, not deleted, because Update goes on using this object after the return.
    world->pendingDelete = this;
  }
}

void Player::UpdateMovement(const InputState& input, float dt, World* world, const CourseGrid& grid) {
  ActorState& s = State();
  if (s.velocity.x != 0.0f || s.velocity.z != 0.0f) {
    const float speed = SingleSqrt(s.velocity.x * s.velocity.x + s.velocity.z * s.velocity.z);
    // Forward speed is positive in velocity.z but lowers position.z, hence the sign. A standing
    // runner keeps its last heading.
    heading = FacingYaw(s.velocity.x, -s.velocity.z, speed);
  }
  animTime += dt;
  Jump(input, world);
  s.position.z -= ScrollStep(world);
  MoveAgainstWalls(dt, grid);
  s.position.y += s.velocity.y * dt;
  s.velocity.y -= Gravity * dt;
  Land(grid);
  if (s.position.y < FallLimit) {
    s.life = 0.0f;
    SendRunOver(world);
    world->pendingDelete = this;
  }
  swirlAngle = WrapAbovePi(swirlAngle + dt);
  if (s.position.z > 10.0f) {
    s.position.z = 10.0f;
    s.velocity.z = 0.0f;
  }
  if (s.position.z < -34.0f) s.position.z = -34.0f;
}

// Sets the upward speed instead of adding to it, so an air jump gives a full rise even out of a
// fall. Only Land rearms the air jump, so running off an edge still leaves one.
void Player::Jump(const InputState& input, World* world) {
  ActorState& s = State();
  if (!NewlyPressed(input.jump, input.prevJump)) return;
  if (!s.onGround) {
    if (!airJumpReady) return;
    airJumpReady = 0;
    s.pitch += SingleTwoPi;  // a somersault that the pitch damping unwinds
    PlayLayered(s, SoundHa);
    AirJumpBurst(world);
  }
  s.velocity.y = RunnerJumpSpeed;
  animSet = AnimJump;
  animTime = 0.0f;
  s.onGround = 0;
}

void Player::MoveAgainstWalls(float dt, const CourseGrid& grid) {
  ActorState& s = State();
  // Ground more than 1 above the feet is a wall: at y 0 a height of 1 passes and 1.5 blocks.
  const auto blocked = [&](float x, float z) { return grid.GroundHeight(x, z) - 1.0f > s.position.y; };
  const float nx = s.position.x + s.velocity.x * dt;
  const float nz = s.position.z - s.velocity.z * dt;
  // Tries the full move, then x alone, then z alone, so the runner slides along a wall and loses
  // only the blocked speed.
  if (!blocked(nx, nz)) {
    s.position.x = nx;
    s.position.z = nz;
  } else if (!blocked(nx, s.position.z)) {
    s.position.x = nx;
    s.velocity.z = 0.0f;
  } else if (!blocked(s.position.x, nz)) {
    s.position.z = nz;
    s.velocity.x = 0.0f;
  } else {
    s.velocity.x = 0.0f;
    s.velocity.z = 0.0f;
  }
}

void Player::Land(const CourseGrid& grid) {
  ActorState& s = State();
  s.groundHeight = grid.GroundHeight(s.position.x, s.position.z);
  // Ground up to 1 below still catches the runner, so small steps down do not count as falls.
  // Without the speed test a jump would be snapped back to the ground it is leaving.
  if (s.groundHeight + 1.0f >= s.position.y && s.velocity.y <= 0.0f) {
    s.onGround = 1;
    airJumpReady = 1;
    combo = 0;
    s.velocity.y = 0.0f;
    s.position.y = s.groundHeight;
  } else {
    s.onGround = 0;
  }
}

void Player::TurnBodyAndHead(float dt) {
  ActorState& s = State();
  s.yaw = WrapAngle(s.yaw + (ShorterWayTarget(s.yaw, heading) - s.yaw) * 20.0f * dt);
  headTurn += (ShorterWayTarget(s.yaw, aimYaw) - headTurn - s.yaw) * 10.0f * dt;
  headTurn = std::clamp(headTurn, -MaxHeadTurn, MaxHeadTurn);
  chestTurn = 0.5f * headTurn;
}

void Player::SetStrikeSphere() {
  HitSphere& strike = State().spheres[RunnerSphereStrike];
  // FollowAnimation may clear strikeActive before the time is up, which ends the reach early. At
  // aimYaw 0 the centre lies 5 ahead, towards -z.
  if (strikeActive && actionTimer > 0.0f && actionTimer < strikeTime) {
    strike.offset.x = -5.0f * SingleSin(aimYaw);
    strike.offset.z = -5.0f * SingleCos(aimYaw);
    strike.radius = 12.0f;
  } else {
    strike.offset.x = 0.0f;
    strike.offset.z = 0.0f;
    strike.radius = 0.0f;
  }
}

void Player::SteerAndPace(const InputState& input, float dt, World* world) {
  ActorState& s = State();
  // Set anew each step, so letting go stops the sideways motion at once. An input of 1 gives 15 at
  // rest and 15 + 6 = 21 at a forward speed of 120.
  s.velocity.x = input.leftRight * 15.0f + s.velocity.z * input.leftRight * 0.05f;
  if (input.upDown > 0.0f || s.velocity.z > 0.0f) s.velocity.z += 80.0f * dt;
  // Braking works only above 80% of the limit, 96 of 120, so it slows the run without stopping it.
  if (input.upDown < 0.0f && s.velocity.z > 0.8f * speedLimit) s.velocity.z -= 5.0f * s.velocity.z * dt;
  // The dash outlasts a boss fight: its clock stands while a boss is on.
  if (world->scene && world->scene->Message(0.0f, MsgQueryBoss, world) != 1.0f) dashTime -= dt;
  // This also runs when no dash was on, so the sound depends on the limit still being raised.
  if (dashTime < 0.0f) {
    if (speedLimit > baseSpeedLimit) PlayLayered(s, SoundDown);
    dashTime = 0.0f;
    speedLimit = baseSpeedLimit;
  }
  // Against the 80 gained above this nets -40 per second, so the end of a dash eases the speed
  // down.
  if (s.velocity.z > speedLimit) s.velocity.z -= 120.0f * dt;
  if (s.velocity.z < -5.0f) s.velocity.z = -5.0f;
}

void Player::FollowAnimation(float legsTime) {
  const ActorState& s = State();
  const bool moving = s.velocity.x != 0.0f || s.velocity.z != 0.0f;
  // Only a changed time clears strikeActive, and StrikeOrFire holds volleys back until then, so
  // the legs must be drawn for firing to resume.
  if (legsTime != animTime) {
    strikeActive = 0;
    if (!s.onGround) {
      animSet = AnimAirborne;
    } else if (!moving) {
      animSet = AnimStand;
    } else {
      animSet = animSet == AnimRun1 ? AnimRun2 : AnimRun1;
    }
    animTime = legsTime;
  }
  if (s.onGround && animSet == AnimAirborne) animSet = AnimRun1;
  if (moving && animSet == AnimStand) animSet = AnimRun1;
}
