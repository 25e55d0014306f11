// The regular course enemy and the base of every enemy kind and boss: walks on
// the course, turns to the runner, fires, and leaves explosions, score and
// pickup items when it is destroyed.
#pragma once

#include "world/actor.h"

class CourseGrid;

// Why an enemy dies; no enemy reads it.
enum EnemyDeathCause : int {
  DeathBlowUp = 0,
  DeathKilled = 3,  // a MsgKill
  DeathStruck = 7,  // a MsgMeleeHit
};

class Enemy : public Actor {
 public:
  // Links in front of next; the spawner stores it as the head of World::enemies.
  Enemy(Actor* next, Actor** listHead, const ActorState& spawn);

  float Message(float value, int kind, World* world) override;
  // extra is the play scene's CourseGrid.
  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // The model at its own animation time, set 0; keeps the time the model hands back.
  int Draw(IDirect3DDevice9* device, const float* screen) override;
  // A blob shadow at the shadow floor, turned by the yaw.
  void DrawShadow(IDirect3DDevice9* device) override;

  // Two explosions and the score message.
  virtual int Die(int cause, World* world);
  // Turns towards the target yaw and falls.
  virtual int Steer(float dt, World* world);
  // Volleys of five falling shots while within 800 ahead.
  virtual int Fire(float dt, World* world);

  float FireTimer() const { return fireTimer; }
  float TargetYaw() const { return targetYaw; }
  float VolleyCount() const { return volleyCount; }
  float AnimTime() const { return animTime; }
  float ShadowFloor() const { return shadowFloor; }
  int MeshSlot() const { return meshSlot; }

 protected:
  float fireTimer;        // countdown to the next volley
  float secondFireTimer;  // a second countdown for one boss attack
  float targetYaw;        // faces the runner
  float debrisDensity;    // value and spread of the items of a kill
  int meshSlot;           // MeshTable slot of the model
  float animTime;         // runs 3.5 times as fast as play
  float volleyCount;      // volleys of the current burst
  float shadowFloor;      // shadow height plus 0.78

 private:
  void MoveAgainstWalls(float dt, const CourseGrid& grid);
  void StandOnGround(const CourseGrid& grid);
  bool InBounds(const CourseGrid& grid) const;
  void AimAtRunner(const World* world);
  // Nine waiting items flung around the wreck.
  void KillShower(World* world);
  // A combo-sized shower of waiting items.
  void StrikeShower(float combo, World* world);
  void DropItem(World* world, const D3DXVECTOR3& direction, float speed, float value);
};
