// One bullet of the runner's three-way volley: flies straight, climbs low steps,
// and trades its power against the life of the enemies it meets.
#pragma once

#include "world/actor.h"

class PlayerShot : public Actor {
 public:
  // Links in front of next; the runner stores it as the head of World::playerShots.
  PlayerShot(Actor* next, Actor** listHead, const ActorState& spawn);

  float Message(float value, int kind, World* world) override;
  // extra is the play scene's CourseGrid.
  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // A flat quad lying level, turned by the yaw, into the shot batch.
  int Draw(IDirect3DDevice9* device, const float* screen) override;
  // The same quad at the shadow floor, into the shadow batch.
  void DrawShadow(IDirect3DDevice9* device) override;
  // Called when the shot is used up or leaves its bounds; nothing more happens.
  virtual int Die(float dt, World* world);

  float ShadowFloor() const { return shadowFloor; }

 private:
  // Moves to the next point unless a wall stands there; false when it hit one.
  bool Fly(float dt, const class CourseGrid& grid);
  bool InBounds(float range, const CourseGrid& grid) const;
  // The first enemy touched pays with its life and costs the shot as much.
  void StrikeFirstEnemy(float dt, World* world);
  // Ten sparks when the power is spent.
  void SpentBurst(World* world);

  float shadowFloor;  // shadow height plus 0.78
};
