// Small rules shared by every object on the course: spawning into a list, the
// course's scroll, layered sounds, facing, angle wraps and sphere contacts.
#pragma once

#include "world/actor.h"
#include "arithmetic/single_precision.h"

inline constexpr float Gravity = 100.5f;
inline constexpr float DegreesToRadians = SinglePi / 180.0f;

// Constructs T in front of *head and makes it the new head.
template <class T>
T* SpawnInto(Actor** head, const ActorState& spawn) {
  T* actor = new T(*head, head, spawn);
  *head = actor;
  return actor;
}

// How far the course moved this step (the z of the scene's state); 0 without a scene.
float ScrollStep(const World* world);

// Starts a sound effect or voice as a layered segment; a missing clip stays silent.
void PlayLayered(const ActorState& state, int soundSlot);

// The yaw that faces along the horizontal direction (dx, dz) of length distance > 0:
// yaw 0 faces -z, yaw pi faces +z.
float FacingYaw(float dx, float dz, float distance);

// Brings an angle above pi back by one turn.
inline float WrapAbovePi(float angle) { return angle > SinglePi ? angle - SingleTwoPi : angle; }
// Brings an angle outside -pi .. pi back by one turn.
inline float WrapAngle(float angle) {
  angle = WrapAbovePi(angle);
  return angle < -SinglePi ? angle + SingleTwoPi : angle;
}

// The target angle moved by a whole turn when that makes the way from `from`
// to it the shorter one (both in -pi .. pi).
inline float ShorterWayTarget(float from, float target) {
  if (from - SinglePi > target) return target + SingleTwoPi;
  if (from + SinglePi < target) return target - SingleTwoPi;
  return target;
}

// Two spheres touch when their centres are closer than the sum of the radii.
bool SpheresTouch(const D3DXVECTOR3& centreA, float radiusA, const D3DXVECTOR3& centreB, float radiusB);
// The centre of sphere index of an actor: its position plus the sphere's offset.
D3DXVECTOR3 SphereCentre(const ActorState& state, int index);
// The same with the offset turned by the actor's yaw, pitch and roll.
D3DXVECTOR3 TurnedSphereCentre(const ActorState& state, int index);
