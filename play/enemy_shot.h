// A bullet fired at the runner. This kind flies straight; the falling kinds
// differ only in their motion step. A shot that reaches the runner's body hurts
// it; one that the runner's strike meets bursts into three pickup items.
#pragma once

#include "world/actor.h"

class EnemyShot : public Actor {
 public:
  // Links in front of next; the spawner stores it as the head of World::enemyShots.
  EnemyShot(Actor* next, Actor** listHead, const ActorState& spawn);

  // extra is the play scene's CourseGrid.
  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // A camera-facing quad into the bullet batch.
  int Draw(IDirect3DDevice9* device, const float* screen) override;
  // A flat square at the fixed shadow height, turned by the spin.
  void DrawShadow(IDirect3DDevice9* device) override;

  // Called once when the shot is spent on the runner; nothing more happens.
  virtual int Die(int cause, World* world);
  // The kind's own motion, run before the move with the last step's ground height.
  virtual int ApplyMotion(float dt, World* world);

 private:
  void Move(float dt, World* world, const class CourseGrid& grid);
  bool InBounds(const CourseGrid& grid) const;
  // The first touching pair of the runner's body and strike spheres decides.
  void TouchRunner(World* world);
  // Three items 120 degrees apart, the first towards +z.
  void BurstIntoItems(World* world);
};
