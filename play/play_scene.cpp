// The play scene's life: construction, the order of one step, pause, the
// messages the game objects send it, and destruction.
#include "play/play_scene.h"

#include <cstddef>
#include <type_traits>

#include "world/input_state.h"
#include "world/media_tables.h"
#include "media/sound_clip.h"
#include "play/course_builder.h"
#include "overlay/digit_string.h"
#include "ranking/ranking_file.h"
#include "play/player.h"
#include "arithmetic/single_precision.h"

// The scene lives in World::scene, the first field of the World, so the head
// it is constructed with is the World itself.
static_assert(std::is_standard_layout_v<World> && offsetof(World, scene) == 0);

namespace {

constexpr uint32_t ScoreLimit = 999999999;     // what the HUD's nine places can show
constexpr uint32_t ScoringStops = 2000000000;  // no points are added from here on
constexpr float BonusCeiling = 1000000.0f;     // a bonus this high drops to the limit
constexpr float BonusLimit = 999999.0f;
constexpr float BonusPerScore = 100.0f;
constexpr float BonusDecayPerSecond = 10.0f;
constexpr float CountdownStart = 11.0f;
constexpr uint32_t ExtendStart = 100;
constexpr uint32_t ExtendIntervalGrowth = 50;

}  // namespace

PlayScene::PlayScene(Actor* successor, Actor** head, const ActorState& spawn)
    : Actor(successor, head, spawn), world(reinterpret_cast<World*>(head)) {
  for (int i = 0; i < 3; ++i) {
    D3DXMatrixIdentity(&sharedMatrices[i]);
    State().sharedMatrices[i] = &sharedMatrices[i];
  }
  LoadRanking();
  BuildCourse(grid);
  if (!ReadRankingRecords(RankingFileName, &bestEntry, 1)) {
    bestEntry.score = 0;
  }
  if (world->players == nullptr) {
    SpawnPlayer(world);
  }
  if (State().music != nullptr) {
    StopClip(State().music->clips[MusicBoss], 0);
    StopClip(State().music->clips[MusicTitle], 0);
    PlayClip(State().music->clips[MusicStage], 0);
  }
}

PlayScene::~PlayScene() {
  DeleteEveryObject(world);
  world->sortedBillboards = nullptr;
  world->pendingDelete = nullptr;
  grid.Release();
}

void PlayScene::SpawnPlayer(World* world) {
  ActorState spawn;
  spawn.CopyFrom(State());
  spawn.position = D3DXVECTOR3(0.0f, 50.0f, State().position.z - 20.0f);
  world->players = new Player(world->players, &world->players, spawn);
}

void PlayScene::DeleteEveryObject(World* world) {
  for (Actor** head : {&world->players, &world->playerShots, &world->enemies, &world->pickupItems, &world->effects,
                       &world->enemyShots}) {
    while (*head != nullptr) {
      delete *head;  // unlinking moves the head on
    }
  }
}

int PlayScene::Update(const InputState* input, float stepSeconds, World* world, void* extra) {
  const bool replay = extra != nullptr && *static_cast<const uint8_t*>(extra) != 0;
  animTimer += stepSeconds;
  if (animTimer > 1.0f) {
    animTimer -= 1.0f;
  }
  PlayCountdown();
  world->pendingDelete = nullptr;
  levelFactor = SingleQuotient(score, 10000000.0) + 1.0f;
  if (world->players != nullptr && GetPlayState() != PlayStateOver) {
    FollowCamera(stepSeconds, world);
    State().life = world->players->State().life;
  }
  if (GetPlayState() == PlayStatePlaying) {
    StepPlaying(input, stepSeconds, world);
  }
  // Also forgets the request of the last object that the pass deleted.
  world->pendingDelete = nullptr;
  if (GetPlayState() == PlayStateOver) {
    StepResult(input, stepSeconds, world, replay);
    return 0;
  }
  StepPauseKeys(input, world);
  return 0;
}

// One COUNT in the first step under 11 seconds, then one each time the time
// has fallen more than a second further; it runs in every state.
void PlayScene::PlayCountdown() {
  if (timeLeft < CountdownStart && timeLeft < lastCountTick - 1.0f) {
    PlaySound(SoundCount);
    lastCountTick = timeLeft;
  }
  if (timeLeft > lastCountTick) {
    lastCountTick = timeLeft;
  }
}

void PlayScene::StepPlaying(const InputState* input, float stepSeconds, World* world) {
  distance -= ScrollStep();
  if (score > ScoreLimit) {
    score = ScoreLimit;
  }
  bonus -= BonusDecayPerSecond * stepSeconds;
  if (bonus <= 0.0f) {
    bonus = 0.0f;
  }
  const bool courseFinished =
      nextBossDistance >= LastBossCame && bossActive != 0 && world->enemies == nullptr && world->pickupItems == nullptr;
  if (timeLeft <= 0.0f || courseFinished) {
    if (timeLeft <= 0.0f) {
      timeLeft = 0.0f;
    }
    // The rest of the step still runs after the run is over.
    Message(0.0f, MsgRunOver, world);
  }
  if (bossActive != 0 && world->enemies == nullptr && nextBossDistance < LastBossCame) {
    bossActive = 0;
  }
  timeLeft -= stepSeconds;
  allTime += stepSeconds;
  SpawnAhead(stepSeconds, world);
  UpdateObjects(input, stepSeconds, world);
}

void PlayScene::StepPauseKeys(const InputState* input, World* world) {
  if (GetPlayState() == PlayStatePaused) {
    if (NewlyPressed(input->pose, input->prevPose) || NewlyPressed(input->shot, input->prevShot)) {
      SetPlayState(PlayStatePlaying);
      PlaySound(SoundPose);
    }
    if (NewlyPressed(input->jump, input->prevJump)) {
      world->pendingDelete = this;  // the run is abandoned
    }
  } else if (GetPlayState() == PlayStatePlaying && NewlyPressed(input->pose, input->prevPose)) {
    SetPlayState(PlayStatePaused);
    PlaySound(SoundPose);
  }
}

float PlayScene::Message(float value, int kind, World* world) {
  switch (kind) {
    case MsgAddScore:
    case MsgShotKillScore:
      AddScore(value);
      return 0.0f;
    case MsgQueryBoss:
      return bossActive != 0 ? 1.0f : 0.0f;
    case MsgRunOver:
      EndRun(world);
      return 0.0f;
    case MsgItemPicked:
      PickItem(world);
      return 0.0f;
    default:
      return 0.0f;
  }
}

void PlayScene::AddScore(float points) {
  if (score >= ScoringStops) {
    return;
  }
  const float gained = points + bonus;
  score = static_cast<uint32_t>(RoundToSingle(static_cast<double>(score) + static_cast<double>(gained)));
  bonus += BonusPerScore;
  if (bonus >= BonusCeiling) {
    bonus = BonusLimit;
  }
  if (bonus > maxBonus) {
    maxBonus = bonus;
  }
}

void PlayScene::EndRun(World* world) {
  SetPlayState(PlayStateOver);
  const float runnerLife = world->players != nullptr ? world->players->State().life : 0.0f;
  if (!(runnerLife > 0.0f)) {
    PlaySound(SoundLose);
  } else if (timeLeft > 0.0f) {
    PlaySound(SoundFinish);
  } else {
    PlaySound(SoundTimeup);
  }
  rank = static_cast<uint16_t>(RankOfScore(rankingTable, score));
}

// Every pickup counts down to the next extend: an extra life, or with two
// spare lives already, points for the distance run.
void PlayScene::PickItem(World* world) {
  --extendCountdown;
  if (world->players == nullptr || extendCountdown != 0) {
    return;
  }
  float& runnerLife = world->players->State().life;
  if (runnerLife >= 2.0f) {
    if (score < ScoringStops) {
      score += WholeNumber(distance) * 100u;
    }
    extendCountdown = ExtendStart;
  } else {
    runnerLife += 1.0f;
    extendInterval += ExtendIntervalGrowth;
    extendCountdown = extendInterval;
  }
  PlaySound(SoundExtend);
}

void PlayScene::PlaySound(int slot) const {
  if (State().sounds != nullptr) {
    PlayClip(State().sounds->clips[slot], DMUS_SEGF_SECONDARY);
  }
}
