// The step every enemy shot shares: scroll, motion, walls, ground, bounds and
// the contact with the runner.
#include "play/enemy_shot.h"

#include <initializer_list>

#include "play/course_grid.h"
#include "play/pickup_item.h"
#include "play/player.h"
#include "play/stage_object.h"

// Carries one enemy shot through a step and decides when it goes. Update scrolls it, runs the
// virtual motion step of its kind, moves it over the course grid, then tests the bounds and the
// runner. These steps do not delete the shot: they share world->pendingDelete, which Update clears
// first and the later checks only set. The single hit sphere made here, with half the z size as
// radius, is the one TouchRunner tests.
EnemyShot::EnemyShot(Actor* next, Actor** listHead, const ActorState& spawn) : Actor(next, listHead, spawn) {
  ActorState& s = State();
  s.spheres = new HitSphere[1];
  s.sphereCount = 1;
  s.spheres[0] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), spawn.size.z / 2.0f};
}

int EnemyShot::Die(int, World*) { return 0; }

// The comparison is strict because Move lifts a grounded shot to exactly the ground height, so a
// shot skimming the ground flies on.
int EnemyShot::ApplyMotion(float, World* world) {
  // A straight shot that finds itself under the ground is gone.
  if (State().groundHeight > State().position.y) world->pendingDelete = this;
  return 0;
}

int EnemyShot::Update(const InputState*, float dt, World* world, void* extra) {
  const CourseGrid& grid = *static_cast<const CourseGrid*>(extra);
  world->pendingDelete = nullptr;
  State().position.z -= ScrollStep(world);
  ApplyMotion(dt, world);
  Move(dt, world, grid);
  State().yaw += 3.0f * dt;
  if (!InBounds(grid)) world->pendingDelete = this;
  TouchRunner(world);
  return 0;
}

void EnemyShot::Move(float dt, World* world, const CourseGrid& grid) {
  ActorState& s = State();
  const float nx = s.position.x + s.velocity.x * dt;
  const float nz = s.position.z + s.velocity.z * dt;
  // A rise of up to 1 is climbed, a higher one is a wall. At y 2, ground of 2.8 lifts the shot to
  // 2.8, while ground of 3.5 stops it.
  if (grid.GroundHeight(nx, nz) - 1.0f > s.position.y) {
    world->pendingDelete = this;  // a wall
  } else {
    s.position.x = nx;
    s.position.z = nz;
  }
  s.position.y += s.velocity.y * dt;
  // The ground is read at the target point even when a wall kept the shot back.
  s.groundHeight = grid.GroundHeight(nx, nz);
  if (s.groundHeight >= s.position.y) {
    s.onGround = 1;
    s.position.y = s.groundHeight;
  } else {
    s.onGround = 0;
  }
}

bool EnemyShot::InBounds(const CourseGrid& grid) const {
  const ActorState& s = State();
  // The course is centred on x = 0, so 20 columns of size 10 would allow x between -100 and 100.
  // Far z has no limit.
  const float halfWidth = grid.Columns() * grid.CellSize() / 2.0f;
  return -halfWidth < s.position.x && s.position.x < halfWidth && s.position.z < 11.0f &&
         s.position.y >= -10.0f;
}

void EnemyShot::TouchRunner(World* world) {
  const ActorState& s = State();
  const D3DXVECTOR3 centre = SphereCentre(s, 0);
  for (Actor* runner = world->players; runner; runner = runner->Next()) {
    const ActorState& r = runner->State();
    // The body comes first, so a shot touching both spheres hurts the runner and does not burst.
    for (const int sphere : {RunnerSphereBody, RunnerSphereStrike}) {
      if (sphere >= r.sphereCount ||
          !SpheresTouch(centre, s.spheres[0].radius, SphereCentre(r, sphere), r.spheres[sphere].radius)) {
        continue;
      }
      if (sphere == RunnerSphereBody) {
        runner->Message(1.0f, MsgDamage, world);
      } else {
        BurstIntoItems(world);
      }
      Die(0, world);
      world->pendingDelete = this;
      return;
    }
  }
}

void EnemyShot::BurstIntoItems(World* world) {
  ActorState spawn;
  spawn.CopyFrom(State());
  spawn.life = 500.0f;
  for (const float degrees : {0.0f, 120.0f, 240.0f}) {
    const float a = degrees * DegreesToRadians;
    spawn.velocity.x = 40.0f * SingleSin(a);
    spawn.velocity.z = 40.0f * SingleCos(a);
    SpawnInto<PickupItem>(&world->pickupItems, spawn);
  }
}
