// Runner shots: flight over the course, bounds, piercing and the spent burst.
#include "play/player_shot.h"

#include "world/random.h"
#include "play/course_grid.h"
#include "play/spark_sprite.h"
#include "play/stage_object.h"

PlayerShot::PlayerShot(Actor* next, Actor** listHead, const ActorState& spawn)
    : Actor(next, listHead, spawn), shadowFloor(-100.0f) {
  ActorState& s = State();
  s.spheres = new HitSphere[1];
  s.sphereCount = 1;
  // FireVolley's size.x of 1.15 gives a radius of 0.575.
  s.spheres[0] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), s.size.x / 2.0f};
}

float PlayerShot::Message(float value, int kind, World*) {
  if (kind == MsgDamage) State().life -= value;
  return 0.0f;
}

int PlayerShot::Die(float, World*) { return 0; }

int PlayerShot::Update(const InputState*, float dt, World* world, void* extra) {
  const CourseGrid& grid = *static_cast<const CourseGrid*>(extra);
  float range = 300.0f;
  if (world->scene) {
    State().position.z -= ScrollStep(world);
    // A boss stands further off, so the shots reach further during its fight.
    if (world->scene->Message(0.0f, MsgQueryBoss, world) != 0.0f) range = 800.0f;
  }
  // Marked and not deleted, since the rest of this step still uses the shot: one stopped by a wall
  // stays where it was and can still strike an enemy there.
  if (!Fly(dt, grid)) world->pendingDelete = this;
  if (!InBounds(range, grid)) {
    world->pendingDelete = this;
    Die(dt, world);
  }
  StrikeFirstEnemy(dt, world);
  shadowFloor = -10.0f;
  return 0;
}

bool PlayerShot::Fly(float dt, const CourseGrid& grid) {
  ActorState& s = State();
  const float nx = s.position.x + s.velocity.x * dt;
  const float nz = s.position.z + s.velocity.z * dt;
  const float ny = s.position.y + s.velocity.y * dt;
  const float ground = grid.GroundHeight(nx, nz);
  // Ground more than 2 above the new height is a wall, and the position then stays unchanged. At
  // height 3, ground at 5 lifts the shot to 5 and ground at 5.5 stops it.
  if (ground - 2.0f > ny) return false;
  // A step up to 2 units high lifts the shot onto its top.
  s.position = D3DXVECTOR3(nx, ground <= ny ? ny : ground, nz);
  return true;
}

bool PlayerShot::InBounds(float range, const CourseGrid& grid) const {
  const ActorState& s = State();
  // The course is centred on x 0, so half its width bounds both sides. A shot without life also
  // counts as out of bounds.
  const float halfWidth = grid.Columns() * grid.CellSize() / 2.0f;
  return -halfWidth < s.position.x && s.position.x < halfWidth && s.position.z > -range &&
         s.position.z < 50.0f && s.life > 0.0f;
}

void PlayerShot::StrikeFirstEnemy(float dt, World* world) {
  const ActorState& s = State();
  const D3DXVECTOR3 centre = SphereCentre(s, 0);
  for (Actor* enemy = world->enemies; enemy; enemy = enemy->Next()) {
    const ActorState& e = enemy->State();
    for (int j = 0; j < e.sphereCount; ++j) {
      if (!SpheresTouch(centre, s.spheres[0].radius, TurnedSphereCentre(e, j), e.spheres[j].radius)) {
        continue;
      }
      // Read now because e refers into the enemy, which may be deleted before the shot pays.
      const float lifeBefore = e.life;
      enemy->Message(s.life, MsgDamage, world);
      if (enemy->State().life <= 0.0f) {
        enemy->Message(0.0f, MsgKill, world);
        delete enemy;
        if (world->scene) world->scene->Message(1.0f, MsgShotKillScore, world);
      }
      // The shot pays with the enemy's former life: 2.3 against 1 leaves 1.3 and it flies on,
      // while against 5 it is spent.
      Message(lifeBefore, MsgDamage, world);
      if (State().life <= 0.0f) {
        Die(dt, world);
        world->pendingDelete = this;
        SpentBurst(world);
      }
      // One enemy per step. Leaving here is also needed after the delete, as the loop would read
      // Next from a freed enemy.
      return;
    }
  }
}

void PlayerShot::SpentBurst(World* world) {
  const ActorState& s = State();
  for (int i = 0; i < 10; ++i) {
    // Three independent angles keep each component of the velocity within 50, but the speed itself
    // varies from spark to spark.
    const float a = static_cast<float>(NextRandom() % 360) * DegreesToRadians;
    const float b = static_cast<float>(NextRandom() % 360) * DegreesToRadians;
    const float c = static_cast<float>(NextRandom() % 180) * DegreesToRadians;
    const D3DXVECTOR3 velocity(50.0f * SingleCos(a), -50.0f * SingleSin(b), 50.0f * SingleCos(c));
    EmitSpark(world, s, s.position, velocity, 2.0f, 5.0f);
  }
}
