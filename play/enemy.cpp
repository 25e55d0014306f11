// Enemies: the shared step over the course, turning and the regular volleys.
#include "play/enemy.h"

#include <initializer_list>

#include "world/media_tables.h"
#include "play/course_grid.h"
#include "play/enemy_shot_kinds.h"
#include "play/stage_object.h"

// The small positive fireTimer holds fire until Fire starts counting it down. A debrisDensity of 5
// makes KillShower step by 720 / 5 = 144 degrees, three items on each of three elevations.
Enemy::Enemy(Actor* next, Actor** listHead, const ActorState& spawn)
    : Actor(next, listHead, spawn),
      fireTimer(0.01f),
      secondFireTimer(0.01f),
      targetYaw(spawn.yaw),
      debrisDensity(5.0f),
      meshSlot(MeshEnemy2),
      animTime(0.0f),
      volleyCount(0.0f),
      shadowFloor(-20.0f) {
  ActorState& s = State();
  s.spheres = new HitSphere[1];
  s.sphereCount = 1;
  s.spheres[0] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), spawn.size.x / 2.0f};
}

// Walls are tested at the height before this step's fall, and the ground is applied after it.
// AimAtRunner runs after Steer, so a new target yaw first turns the enemy in the next update.
int Enemy::Update(const InputState*, float dt, World* world, void* extra) {
  const CourseGrid& grid = *static_cast<const CourseGrid*>(extra);
  ActorState& s = State();
  animTime += 3.5f * dt;
  s.position.z -= ScrollStep(world);
  Steer(dt, world);
  MoveAgainstWalls(dt, grid);
  s.position.y += s.velocity.y * dt;
  StandOnGround(grid);
  shadowFloor = -10.0f;
  s.yaw = WrapAngle(s.yaw);
  // This is written on every call, null included, so the caller must act on it before another
  // enemy's update overwrites it.
  world->pendingDelete = InBounds(grid) ? nullptr : this;
  AimAtRunner(world);
  Fire(dt, world);
  return 0;
}

// Ground up to 1 above the enemy is a step that StandOnGround climbs; anything higher is a wall.
// An axis turns back only if both its straight move and the diagonal one are blocked, and z is
// tested from the x just settled.
void Enemy::MoveAgainstWalls(float dt, const CourseGrid& grid) {
  ActorState& s = State();
  const auto blocked = [&](float x, float z) { return grid.GroundHeight(x, z) - 1.0f > s.position.y; };
  const float nx = s.position.x + s.velocity.x * dt;
  const float nz = s.position.z + s.velocity.z * dt;
  // A wall on an axis turns that axis of the velocity back.
  if (blocked(nx, s.position.z) && blocked(nx, nz)) {
    s.velocity.x = -s.velocity.x;
  } else {
    s.position.x = nx;
  }
  if (blocked(s.position.x, nz) && blocked(nx, nz)) {
    s.velocity.z = -s.velocity.z;
  } else {
    s.position.z = nz;
  }
}

// Clearing the fall speed on contact keeps gravity from building up while the enemy stands.
void Enemy::StandOnGround(const CourseGrid& grid) {
  ActorState& s = State();
  s.groundHeight = grid.GroundHeight(s.position.x, s.position.z);
  if (s.groundHeight >= s.position.y) {
    s.onGround = 1;
    s.velocity.y = 0.0f;
    s.position.y = s.groundHeight;
  } else {
    s.onGround = 0;
  }
}

// A life of exactly 0 still counts as alive. Default cells lie at -15, so an enemy that sinks into
// one drops below -10 and is removed.
bool Enemy::InBounds(const CourseGrid& grid) const {
  const ActorState& s = State();
  const float halfWidth = grid.Columns() * grid.CellSize() / 2.0f;
  return -halfWidth < s.position.x && s.position.x < halfWidth && s.position.z < 30.0f &&
         s.position.y >= -10.0f && s.life >= 0.0f;
}

void Enemy::AimAtRunner(const World* world) {
  if (!world->players) return;
  const ActorState& s = State();
  const D3DXVECTOR3& runner = world->players->State().position;
  const float dx = runner.x - s.position.x;
  const float dz = runner.z - s.position.z;
  const float distance = SingleSqrt(dx * dx + dz * dz);
  // Straight above or below: no direction, so the enemy keeps its aim.
  if (distance > 0.0f) targetYaw = FacingYaw(dx, dz, distance);
}

// Each step closes 8 * dt of the remaining angle: with dt = 0.02, a gap of 1 shrinks to 0.84.
int Enemy::Steer(float dt, World*) {
  ActorState& s = State();
  s.yaw += (ShorterWayTarget(s.yaw, targetYaw) - s.yaw) * 8.0f * dt;
  s.velocity.y -= Gravity * dt;
  return 0;
}

// The timer runs at 1.5 times play speed, so volleys come about 0.1 seconds apart and bursts about
// 3.3. Adding to it rather than setting it carries any overshoot into the next wait.
int Enemy::Fire(float dt, World* world) {
  ActorState& s = State();
  if (s.position.z > -800.0f) fireTimer -= 1.5f * dt;
  if (fireTimer > 0.0f) return 0;
  ActorState spawn;
  spawn.CopyFrom(s);
  spawn.life = 5.0f;
  spawn.size = D3DXVECTOR3(4.2f, 4.2f, 4.2f);
  for (const float spread : {-0.01f, -0.005f, 0.0f, 0.005f, 0.01f}) {
    spawn.velocity =
        D3DXVECTOR3(-100.0f * SingleSin(s.yaw + spread), 0.0f, -100.0f * SingleCos(s.yaw + spread));
    SpawnInto<FallingShot>(&world->enemyShots, spawn);
  }
  // Every volley of a burst counts twice, so a burst is nine volleys, not sixteen.
  volleyCount += 1.0f;
  // The ninth volley raises the count from 16 to 17 and ends the burst.
  if (volleyCount < 16.0f) {
    fireTimer += 0.15f;
    volleyCount += 1.0f;
  } else {
    fireTimer += 5.0f;
    volleyCount = 0.0f;
  }
  return 0;
}
