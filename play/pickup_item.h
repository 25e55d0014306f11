// An item left by destroyed enemies and struck shots: drifts with the course,
// waits once the runner comes near, then homes in until the runner picks it up.
#pragma once

#include "world/actor.h"

enum ItemState : int {
  ItemStateFree = 0,     // drifts and scrolls; any unknown code behaves so
  ItemStateHoming = 5,   // flies at the runner
  ItemStateWaiting = 7,  // drifts in place, then homes in
};

class PickupItem : public Actor {
 public:
  // Links in front of next; the spawner stores it as the head of World::pickupItems.
  PickupItem(Actor* next, Actor** listHead, const ActorState& spawn);

  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // A camera-facing quad whose picture spins within it, into the item batch.
  int Draw(IDirect3DDevice9* device, const float* screen) override;

  float PictureOffset() const { return pictureOffset; }
  float WaitTime() const { return waitTime; }

 private:
  void HomeIn(const World* world);
  void Drift(World* world);
  // The runner's body picks the item up; its other spheres make it wait.
  void TouchRunner(World* world);

  float pictureOffset;  // 0.5 shows the rare picture
  float waitTime;       // time spent waiting, never reset
};
