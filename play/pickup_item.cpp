// Pickup items: drift, waiting, homing and the pick-up.
#include "play/pickup_item.h"

#include "world/random.h"
#include "play/player.h"
#include "play/stage_object.h"

namespace {

// Takes an item from drifting to being collected. Update moves it by its velocity, then lets its
// state act: homing sets the velocity for the next step, waiting counts time, and drifting scrolls
// it and checks the bounds. TouchRunner must stay last, because Drift overwrites
// world->pendingDelete, even with null, and would wipe out a pick-up request.
constexpr float WaitBeforeHoming = 0.5f;
constexpr float HalfWidth = 100.0f;

}  // namespace

// The spawn's size is replaced, and the sphere's radius of 2 is far wider than the item, so it is
// easy to collect.
PickupItem::PickupItem(Actor* next, Actor** listHead, const ActorState& spawn)
    : Actor(next, listHead, spawn), pictureOffset(NextRandom() % 500 == 0 ? 0.5f : 0.0f), waitTime(0.0f) {
  ActorState& s = State();
  s.size = D3DXVECTOR3(0.4f, 0.4f, 0.4f);
  s.spheres = new HitSphere[1];
  s.sphereCount = 1;
  s.spheres[0] = HitSphere{D3DXVECTOR3(0.0f, 0.0f, 0.0f), 2.0f};
}

int PickupItem::Update(const InputState*, float dt, World* world, void*) {
  ActorState& s = State();
  s.position.x += s.velocity.x * dt;
  s.position.z += s.velocity.z * dt;
  s.position.y += s.velocity.y * dt;
  s.yaw += 5.0f * dt;
  // One subtraction is enough while a step stays under about 1.25 seconds, the time of a full
  // turn.
  if (s.yaw > SingleTwoPi) s.yaw -= SingleTwoPi;
  switch (s.stateCode) {
    case ItemStateHoming:
      HomeIn(world);
      break;
    case ItemStateWaiting:
      // A waiting item keeps its velocity but neither scrolls nor meets the bounds check.
      waitTime += dt;
      if (waitTime >= WaitBeforeHoming) s.stateCode = ItemStateHoming;
      break;
    default:
      Drift(world);
      break;
  }
  TouchRunner(world);
  return 0;
}

void PickupItem::HomeIn(const World* world) {
  if (!world->players) return;
  ActorState& s = State();
  const ActorState& runner = world->players->State();
  const D3DXVECTOR3 d = runner.position - s.position;
  const float length = D3DXVec3Length(&d);
  // At the runner's very position there is no way to go; the touch picks it up.
  if (length == 0.0f) return;
  // The runner's vz is its forward speed, so items close in faster on a fast runner.
  const float speed = runner.velocity.z + 50.0f;
  // Only the vertical pace is fixed. With the runner's vz at 50 and d = (0, 3, 4), the speed is
  // 100 and the velocity (0, 48, 80).
  s.velocity = D3DXVECTOR3(speed * d.x / length, 80.0f * d.y / length, speed * d.z / length);
}

void PickupItem::Drift(World* world) {
  ActorState& s = State();
  s.position.z -= ScrollStep(world);
  const bool gone = s.position.x <= -HalfWidth || s.position.x >= HalfWidth || s.position.z >= 11.0f ||
                    s.position.y < -10.0f;
  world->pendingDelete = gone ? this : nullptr;
}

void PickupItem::TouchRunner(World* world) {
  ActorState& s = State();
  const D3DXVECTOR3 centre = SphereCentre(s, 0);
  for (Actor* runner = world->players; runner; runner = runner->Next()) {
    const ActorState& r = runner->State();
    // The first touching sphere in index order decides, and the rest are not tested.
    for (int sphere = 0; sphere < r.sphereCount; ++sphere) {
      if (!SpheresTouch(centre, s.spheres[0].radius, SphereCentre(r, sphere), r.spheres[sphere].radius)) {
        continue;
      }
      if (sphere == RunnerSphereBody) {
        world->pendingDelete = this;
        if (world->scene) world->scene->Message(s.life, MsgItemPicked, world);
        // A homing item is left alone here, or an outer sphere would set it back to waiting.
        runner->Message(1.0f, MsgItemPicked, world);
      } else if (s.stateCode != ItemStateHoming) {
        s.stateCode = ItemStateWaiting;
      }
      return;
    }
  }
}
