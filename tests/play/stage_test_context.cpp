// The shared stage of the game-object tests.
#include "stage_test_context.h"

#include "play/course_builder.h"

// Takes over world.scene, so a message sent to the world's scene lands in this recorder.
RecordingScene::RecordingScene(World& world, const ActorState& spawn) : Actor(nullptr, &world.scene, spawn) {
  world.scene = this;
}

// Stores kind before value, the field order of Received and the reverse of the parameters. Kinds
// other than MsgQueryBoss are answered with 0.
float RecordingScene::Message(float value, int kind, World*) {
  received.push_back({kind, value});
  return kind == MsgQueryBoss ? bossAnswer : 0.0f;
}

int RecordingScene::CountOf(int kind) const {
  int count = 0;
  for (const Received& message : received) count += message.kind == kind;
  return count;
}

std::vector<float> RecordingScene::ValuesOf(int kind) const {
  std::vector<float> values;
  for (const Received& message : received) {
    if (message.kind == kind) values.push_back(message.value);
  }
  return values;
}

TargetDummy::TargetDummy(Actor* next, Actor** listHead, const ActorState& spawn)
    : Actor(next, listHead, spawn) {}

// Life has no floor here: 3 life less 5 damage leaves -2, and the dummy stays in its list for the
// test to inspect.
float TargetDummy::Message(float value, int kind, World*) {
  received.push_back({kind, value});
  if (kind == MsgDamage) State().life -= value;
  return 0.0f;
}

HRESULT CountingClip::Play(DWORD flags, IDirectMusicAudioPath8*) {
  ++plays;
  lastFlags = flags;
  return S_OK;
}

// The sound table points at the clips member, and the scene's state carries that table on to
// PrepareSpawn. The scene is freed through world.scene in the destructor.
StageTestContext::StageTestContext() {
  BuildCourse(grid);
  for (int slot = 0; slot < SoundSlotCount; ++slot) sounds.clips[slot] = &clips[slot];
  ActorState sceneSpawn;
  sceneSpawn.sounds = &sounds;
  scene = new RecordingScene(world, sceneSpawn);
}

StageTestContext::~StageTestContext() {
  // The scene goes last. The inner loop relies on an actor's destructor moving the list head on to
  // the next actor.
  for (Actor** head : {&world.players, &world.playerShots, &world.enemies, &world.pickupItems,
                       &world.enemyShots, &world.effects, &world.scene}) {
    while (*head) delete *head;
  }
}

void StageTestContext::UseFlatGround(float height) {
  grid.Create(20, 50, 10.0f);
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Columns(); ++col) grid.Cell(col, row)->centreHeight = height;
  }
  // Slopes come last, once the cells have their final heights.
  grid.ComputeSlopes();
}

void StageTestContext::RaiseBlock(float x, float z, float top) {
  // Column 0 lies half the grid to the left of x = 0: with 20 columns of size 10, x = 25 gives 2.5
  // + 10 = 12.5, so column 12. Rows count up as z falls: 30 below zOrigin gives 3 + 2.5, so row 5.
  // The point must lie on the grid.
  const auto col = static_cast<std::uint32_t>(x / grid.CellSize() + grid.Columns() / 2);
  const auto row = static_cast<std::uint32_t>((grid.zOrigin - z) / grid.CellSize() + 2.5f);
  CourseCell* cell = grid.Cell(col, row);
  cell->blockTop = top;
  cell->blockSizeX = grid.CellSize();
  cell->blockSizeZ = grid.CellSize();
}

void StageTestContext::PrepareSpawn(ActorState& spawn, const D3DXVECTOR3& position) const {
  // The scene's state is copied first, so the copy cannot overwrite the requested position.
  spawn.CopyFrom(scene->State());
  spawn.position = position;
}

TargetDummy* StageTestContext::SpawnTarget(const D3DXVECTOR3& position, float radius, float life) {
  TargetDummy* target = Spawn<TargetDummy>(&world.enemies, position);
  ActorState& s = target->State();
  s.life = life;
  s.spheres = new HitSphere[1];
  s.sphereCount = 1;
  s.spheres[0].radius = radius;
  return target;
}

void StageTestContext::StepList(Actor** head) {
  const bool onCourse = head != &world.pickupItems && head != &world.effects;
  for (Actor* actor = *head; actor;) {
    // Cleared before the update, so a request found afterwards was made during this actor's turn.
    world.pendingDelete = nullptr;
    actor->Update(&input, TestStep, &world, onCourse ? &grid : nullptr);
    // Read after the update but before the deletion, because the actor may be the one that goes.
    Actor* next = actor->Next();
    if (world.pendingDelete) delete world.pendingDelete;
    actor = next;
  }
  world.pendingDelete = nullptr;
}

void StageTestContext::Step() {
  // Emptied once per step, before the lists run, so that billboards from the last step do not
  // linger.
  world.sortedBillboards = nullptr;
  for (Actor** head : {&world.players, &world.playerShots, &world.enemies, &world.pickupItems,
                       &world.enemyShots, &world.effects}) {
    StepList(head);
  }
  EndStep();
}

void StageTestContext::Steps(int count) {
  for (int i = 0; i < count; ++i) Step();
}

void StageTestContext::EndStep() { input.CopyCurrentToPrevious(); }

int StageTestContext::Count(const Actor* head) {
  int count = 0;
  for (; head; head = head->Next()) ++count;
  return count;
}
