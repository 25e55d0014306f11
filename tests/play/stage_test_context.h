// A small stage for the game-object tests: a world on the real course (or on a
// flat test ground), a scene that records what it is told and answers the boss
// query, and list stepping that follows the play scene's deletion rule.
#pragma once

#include <vector>

#include "world/actor.h"
#include "world/input_state.h"
#include "world/media_tables.h"
#include "media/sound_clip.h"
#include "play/course_grid.h"
#include "play/stage_object.h"

inline constexpr float TestStep = 0.0166f;

// Stands in for the play scene: records every message and answers MsgQueryBoss.
class RecordingScene : public Actor {
 public:
  struct Received {
    int kind;
    float value;
  };

  RecordingScene(World& world, const ActorState& spawn);

  float Message(float value, int kind, World* world) override;

  // How many messages of a kind arrived, and the values they carried.
  int CountOf(int kind) const;
  std::vector<float> ValuesOf(int kind) const;

  float bossAnswer = 0.0f;
  std::vector<Received> received;
};

// An enemy-list target with one sphere that records its messages; MsgDamage
// lowers its life as an enemy's would.
class TargetDummy : public Actor {
 public:
  TargetDummy(Actor* next, Actor** listHead, const ActorState& spawn);

  float Message(float value, int kind, World* world) override;

  std::vector<RecordingScene::Received> received;
};

// A clip that only counts how often it was started, and with which flags.
class CountingClip : public SoundClip {
 public:
  CountingClip() : SoundClip(nullptr, nullptr, nullptr) {}
  HRESULT Play(DWORD flags, IDirectMusicAudioPath8* path) override;

  int plays = 0;
  DWORD lastFlags = 0;
};

class StageTestContext {
 public:
  StageTestContext();
  ~StageTestContext();

  // Replaces the course by a flat ground of the given height, 20 x 50 cells.
  void UseFlatGround(float height);
  // Raises one cell of the current ground to a block of the given top.
  void RaiseBlock(float x, float z, float top);

  // A spawn state at a position, with the shared media pointers of the stage.
  void PrepareSpawn(ActorState& spawn, const D3DXVECTOR3& position) const;
  template <class T>
  T* Spawn(Actor** head, const D3DXVECTOR3& position) {
    ActorState spawn;
    PrepareSpawn(spawn, position);
    return SpawnInto<T>(head, spawn);
  }
  TargetDummy* SpawnTarget(const D3DXVECTOR3& position, float radius, float life);

  // One update pass over a list, deleting whatever asks for it after its update.
  void StepList(Actor** head);
  // One play step: every list in the play scene's order, then the input's
  // previous values follow the current ones.
  void Step();
  void Steps(int count);
  // Ends a step for tests that step one list by hand.
  void EndStep();

  static int Count(const Actor* head);
  // How often a sound slot was started.
  int Plays(int soundSlot) const { return clips[soundSlot].plays; }

  CountingClip clips[SoundSlotCount];
  SoundTable sounds;

  World world;
  CourseGrid grid;
  RecordingScene* scene = nullptr;
  InputState input{};
};
