// What the bosses' bullet patterns are made of: the fixed sets of directions
// they fire along, and the spawn state a volley's shots start from.
#pragma once

#include "world/actor.h"
#include "play/enemy_shot.h"
#include "play/stage_object.h"
#include "arithmetic/single_precision.h"

// Evenly spaced angles: first, first + step, ... count of them.
struct AngleSet {
  float first;
  float step;
  int count;

  float operator[](int k) const { return first + static_cast<float>(k) * step; }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int k = 0; k < count; ++k) visit((*this)[k]);
  }
};

// Full rings, from -pi on; the rings of 17 and 129 end on pi too, so one
// direction comes twice.
inline constexpr AngleSet RingOf17{-SinglePi, SinglePi / 8.0f, 17};
inline constexpr AngleSet RingOf40{-SinglePi, SinglePi / 20.0f, 40};
inline constexpr AngleSet RingOf129{-SinglePi, SinglePi / 64.0f, 129};
inline constexpr AngleSet RingOf32{-SinglePi, SinglePi / 16.0f, 32};
inline constexpr AngleSet RingOf8{-SinglePi, SinglePi / 4.0f, 8};
inline constexpr AngleSet Cross{-SinglePi, SinglePi / 2.0f, 4};
// Fans about the forward direction, in radians.
inline constexpr AngleSet FanOf11{-0.5f, 0.1f, 11};
inline constexpr AngleSet FanOf6{-0.25f, 1.0f / 12.0f, 6};

// The spawn state of one volley: a copy of the boss's state with the volley's
// life and size; each shot then takes its place and its velocity.
class BossVolley {
 public:
  BossVolley(const ActorState& boss, World* world, float life, float size);

  // One unit from the boss's centre along angle t, at its depth: t 0 is
  // straight down, pi / 2 to the boss's -x side.
  void OffsetBy(float t);
  void At(const D3DXVECTOR3& position) { spawn.position = position; }
  // dx beside the boss at its depth, at the height of the last shot.
  void Beside(float dx);
  void SetSize(float size);

  // One shot of the kind into World::enemyShots from the current place.
  template <class Shot>
  void Fire(const D3DXVECTOR3& velocity) {
    spawn.velocity = velocity;
    SpawnInto<Shot>(&world->enemyShots, spawn);
  }
  // A shot of the kind and, where it climbs, a straight one beside it that keeps climbing.
  template <class Shot>
  void FireWithClimber(const D3DXVECTOR3& velocity) {
    Fire<Shot>(velocity);
    if (velocity.y > 0.0f) Fire<EnemyShot>(velocity);
  }

 private:
  const ActorState& boss;
  World* world;
  ActorState spawn;
};
