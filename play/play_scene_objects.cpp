// The play scene's object pass and its camera.
#include "play/play_scene.h"

#include "play/player.h"
#include "arithmetic/single_precision.h"

namespace {

// The runner, shots and enemies walk on the course; items and effects don't.
struct SteppedList {
  Actor* World::*head;
  bool onCourse;
};

constexpr SteppedList SteppedLists[] = {
    {&World::players, true},      {&World::playerShots, true}, {&World::enemies, true},
    {&World::pickupItems, false}, {&World::enemyShots, true},  {&World::effects, false},
};

// Billboard quads are built flat in the x-z plane; these rotations turn them
// to face against the fixed view direction (0, -10, -40).
void BuildBillboardMatrices(D3DXMATRIX* const* shared) {
  const float viewY = -10.0f;
  const float viewZ = -40.0f;
  D3DXMatrixRotationX(shared[1], SingleAcos(viewZ / SingleSqrt(viewY * viewY + viewZ * viewZ)) - SinglePi / 2.0f);
  D3DXMatrixRotationZ(shared[2], SinglePi - SingleAcos(viewY / 10.0f));
  D3DXMatrixMultiply(shared[0], shared[1], shared[2]);
}

}  // namespace

void PlayScene::UpdateObjects(const InputState* input, float stepSeconds, World* world) {
  world->sortedBillboards = nullptr;
  grid.zOrigin = distance;
  for (const SteppedList& list : SteppedLists) {
    void* extra = list.onCourse ? &grid : nullptr;
    // An object spawned into the list being stepped goes in front of the
    // head and waits for the next step; later lists see it at once.
    Actor* object = world->*list.head;
    while (object != nullptr) {
      world->pendingDelete = nullptr;
      object->Update(input, stepSeconds, world, extra);
      Actor* following = object->Next();
      if (world->pendingDelete != nullptr) {
        delete world->pendingDelete;
      }
      object = following;
    }
  }
}

void PlayScene::FollowCamera(float stepSeconds, World* world) {
  Actor* runner = world->players;
  const D3DXVECTOR3 p = runner->State().position;
  const D3DXVECTOR3 v = runner->State().velocity;
  const float aim = runner->Message(0.0f, MsgQueryAimYaw, world);
  D3DXVECTOR3& camera = State().position;
  camera.x += (p.x - 5.0f * SingleSin(aim) - camera.x) * 5.0f * stepSeconds;
  // A dying runner falls out of view instead of taking the camera with it.
  if (runner->State().stateCode != RunnerStateDying) {
    camera.y += (p.y - 0.1f * v.y - camera.y + 30.0f) * 10.0f * stepSeconds;
  }
  lookAtZ += (p.z - lookAtZ) * 10.0f * stepSeconds;
  // The course scrolls to pull the runner towards z = 1: forward while it is
  // ahead of that, back while it is between 1 and 4.
  camera.z = p.z < 4.0f ? (p.z - 1.0f) * 15.0f * stepSeconds : 0.0f;
  BuildBillboardMatrices(State().sharedMatrices);
}
