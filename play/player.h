// The runner: runs, brakes, steers and jumps over the course, strikes and fires at
// the enemies, and ends the run when it falls or has finished dying.
#pragma once

#include <cstdint>

#include "world/actor.h"

class CourseGrid;

// Upward speed of a jump, and of the bounce off an enemy struck while falling.
inline constexpr float RunnerJumpSpeed = 33.5f;

enum RunnerState : int {
  RunnerStateNormal = 0,
  RunnerStateHit = 2,  // hit last step: the enemy shots are cleared this step
  RunnerStateDying = 3,
};

// Animation sets, the same index in the head, chest and legs models.
enum RunnerAnim : std::uint16_t {
  AnimStand = 0,
  AnimRun1 = 1,
  AnimRun2 = 2,
  AnimStrike = 3,
  AnimAirborne = 4,
  AnimJump = 5,
};

// The runner's hit spheres.
enum RunnerSphere : int {
  RunnerSphereBody = 0,    // a point at the position
  RunnerSphereStrike = 1,  // live only while a strike swings
  RunnerSphereMagnet = 2,  // draws pickup items in
  RunnerSphereCount = 3,
};

class Player : public Actor {
 public:
  // Links in front of next; the play scene stores it as the head of World::players.
  Player(Actor* next, Actor** listHead, const ActorState& spawn);

  float Message(float value, int kind, World* world) override;
  // extra is the play scene's CourseGrid.
  int Update(const InputState* input, float dt, World* world, void* extra) override;
  // The chest, head and legs models (the legs' cycle drives the animation),
  // then the dash swirl and, while a strike swings, the strike effect.
  int Draw(IDirect3DDevice9* device, const float* screen) override;
  // The blob shadow on the ground under the runner.
  void DrawShadow(IDirect3DDevice9* device) override;

  float SpeedLimit() const { return speedLimit; }
  float DashTime() const { return dashTime; }
  float AimYaw() const { return aimYaw; }
  float AimPitch() const { return aimPitch; }
  float HeadTurn() const { return headTurn; }
  float ActionTimer() const { return actionTimer; }
  float AnimTime() const { return animTime; }
  std::uint16_t AnimSet() const { return animSet; }
  std::uint16_t Combo() const { return combo; }
  bool StrikeActive() const { return strikeActive != 0; }
  bool AirJumpReady() const { return airJumpReady != 0; }

  // What a draw does with the time the legs model hands back: a changed time
  // ends the cycle (and a strike) and picks the next set.
  void FollowAnimation(float legsTime);

 private:
  void UpdateDying(float dt, World* world);
  void UpdateMovement(const InputState& input, float dt, World* world, const CourseGrid& grid);
  void Jump(const InputState& input, World* world);
  void MoveAgainstWalls(float dt, const CourseGrid& grid);
  void Land(const CourseGrid& grid);
  void TurnBodyAndHead(float dt);
  void SetStrikeSphere();
  void StrikeOrFire(const InputState& input, World* world);
  void FireVolley(World* world);
  void TouchAndAimEnemies(World* world);
  // True when the enemy is touched (and so has to be deleted).
  bool TouchEnemy(Actor* enemy, World* world);
  void OnStrikeHit(Actor* enemy, World* world);
  void AimAt(const ActorState& enemy, float& nearest, float& candidate);
  void SteerAndPace(const InputState& input, float dt, World* world);

  // One body model turned by yaw + turn, somersaulted by the pitch.
  float DrawBodyPart(int meshSlot, float turn) const;
  void DrawSwirl() const;
  void DrawStrikeEffect() const;

  void AirJumpBurst(World* world);
  void StrikeHitBurst(World* world);
  void DamageBurst(World* world);

  float swirlAngle;  // spins the swirl and the strike effect
  std::uint8_t strikeActive;
  float strikeTime;  // length of a strike and of its cooldown
  float speedLimit;  // current top forward speed
  float baseSpeedLimit;
  float dashTime;     // time left of the raised speed limit
  float heading;      // yaw of the current motion
  float aimYaw;       // yaw towards the chosen enemy
  float chestTurn;    // the chest's turn relative to the body
  float headTurn;     // the head's turn relative to the body
  float aimPitch;     // height difference over distance to the chosen enemy
  float actionTimer;  // strike cooldown and volley period
  float animTime;
  std::uint16_t animSet;
  std::uint16_t combo;  // strike hits since the last landing
  std::uint8_t airJumpReady;
};
