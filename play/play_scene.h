// The scene of one run: it keeps the run's counters, owns the course, spawns
// the enemies and bosses the course asks for, steps every object list in a
// fixed order, handles pause and ends the run with the result panel and the
// name entry.
#pragma once

#include <cstdint>

#include "world/actor.h"
#include "play/course_grid.h"
#include "ranking/ranking_entry.h"

struct IDirect3DDevice9;
struct IDirect3DTexture9;

// The scene's state code.
enum PlayState : int32_t {
  PlayStatePlaying = 0,
  PlayStatePaused = 1,
  PlayStateOver = 6,
};

// How far the result panel is revealed.
enum ResultStage : uint16_t {
  ResultStageFadeIn = 0,  // the panel fades in; no text yet
  ResultStageLines = 1,   // 1 to 9: one more line per stage
  ResultStageLastLine = 9,
  ResultStageNameEntry = 10,  // 10 to 14: letter (stage - 10) of the name is edited
  ResultStageLastLetter = 14,
  ResultStageDone = 15,  // "push any key": SHOT ends the scene
};

// The distance at and above which nextBossDistance means the last boss has come.
constexpr float LastBossCame = 200000.0f;

class PlayScene : public Actor {
 public:
  // head is the address of World::scene, so it is also the address of the World.
  PlayScene(Actor* successor, Actor** head, const ActorState& spawn);
  // Deletes every object still listed, then unlinks the scene.
  ~PlayScene() override;

  float Message(float value, int kind, World* world) override;
  // One fixed step; extra points to the replay flag byte, non-zero in a replay.
  int Update(const InputState* input, float stepSeconds, World* world, void* extra) override;

  // Spawns what the course row 1000 units ahead holds and brings in a boss.
  virtual void SpawnAhead(float stepSeconds, World* world);
  // Eases the camera after the runner, sets the scroll step and the
  // billboard matrices; only while the runner exists.
  virtual void FollowCamera(float stepSeconds, World* world);
  // Steps every object list in the fixed order, deleting what asks for it.
  virtual void UpdateObjects(const InputState* input, float stepSeconds, World* world);
  // The result panel over the view, for the overlay of a finished run.
  virtual int DrawResult(IDirect3DDevice9* device);
  // The square 3D view at the left of the screen (screen: the back buffer's
  // width and height), then the device left ready for the overlay and the
  // strip beside the view cleared for the HUD.
  int Draw(IDirect3DDevice9* device, const float* screen) override;
  // The life icons, the result panel of a finished run and the HUD lines.
  int DrawOverlay(IDirect3DDevice9* device, TextureFont* font) override;
  // BEST, SCORE, NEXT, BOUNUS, DIST and TIME beside the view; BEST follows
  // SCORE once SCORE passes it.
  int DrawHud(IDirect3DDevice9* device);
  // The two life icons: full for each spare life held, none while dying
  // without one.
  int DrawLives(IDirect3DDevice9* device);

  // The ranking table from "ranking.dat", or the default one.
  void LoadRanking();
  // Writes the ranking table to "ranking.dat", replacing the old file.
  void SaveRanking();
  // Enters this run into the table; the row it went to, RankingSize if none.
  int InsertRankingEntry();

  PlayState GetPlayState() const { return static_cast<PlayState>(State().stateCode); }
  float CameraX() const { return State().position.x; }
  float CameraY() const { return State().position.y; }
  float ScrollStep() const { return State().position.z; }

  // The run's counters; the HUD and the result panel read them.
  float bonus = 1.0f;                 // +100 per score message, decays by 10 per second
  float maxBonus = 1.0f;              // the highest bonus reached
  float timeLeft = 120.0f;            // seconds; +30 per boss
  float allTime = 0.0f;               // seconds played
  float distance = 0.0f;              // course distance scrolled
  float lastCountTick = 120.0f;       // time left at the last countdown sound
  float nextBossDistance = 10000.0f;  // the distance the next boss waits for
  double levelFactor = 0.0;           // score / 10,000,000 + 1, handed to course enemies
  float resultTimer = 0.0f;           // seconds within the current result stage
  float lookAtZ = 0.0f;               // eased z of the camera's look-at point
  float animTimer = 0.0f;             // 0 to 1, wrapping each second
  uint16_t resultStage = ResultStageFadeIn;
  uint16_t rank = 0;  // 1 to 10, RankNotRanked when the run does not rank
  char entryName[RankingNameLength] = {'A', 'A', 'A', 'A', 'A'};
  RankingTable rankingTable;  // as read at construction
  CourseGrid grid;
  uint32_t bossActive = 0;  // a fight is on, or the course is finished
  World* world = nullptr;
  uint32_t score = 0;
  uint32_t extendCountdown = 100;  // pickups left to the next extend
  uint32_t extendInterval = 100;   // where the countdown restarts after an extra life
  RankingEntry bestEntry;          // BEST: its score follows the best so far

 private:
  void SetPlayState(PlayState playState) { State().stateCode = playState; }
  void PlaySound(int slot) const;
  void PlayCountdown();
  void StepPlaying(const InputState* input, float stepSeconds, World* world);
  void StepPauseKeys(const InputState* input, World* world);
  void StepResult(const InputState* input, float stepSeconds, World* world, bool replay);
  void StepNameLetter(const InputState* input);
  void AddScore(float points);
  void EndRun(World* world);
  void PickItem(World* world);
  void SpawnCourseEnemy(SpawnCode code, int32_t row, ActorState& spawn, World* world);
  void TryBossArrival(ActorState& spawn, World* world);
  void ClearForBoss(ActorState& spawn, World* world);
  void SpawnPlayer(World* world);
  void DeleteEveryObject(World* world);

  // The steps of the play view, in the order Draw takes them.
  void BeginSquareView(IDirect3DDevice9* device, DWORD side);
  void DrawModelsAndShots(IDirect3DDevice9* device);
  void DrawCourse(IDirect3DDevice9* device);
  void DrawHorizon(IDirect3DDevice9* device);
  void DrawShadows(IDirect3DDevice9* device);
  void DrawGlowingThings(IDirect3DDevice9* device);
  void DrawViewTexts(IDirect3DDevice9* device);
  void DrawCombo(IDirect3DDevice9* device, IDirect3DTexture9* glyphs);
  void HandOverToOverlay(IDirect3DDevice9* device, DWORD width, DWORD height, DWORD side);

  D3DXMATRIX sharedMatrices[3];  // 0 is the billboard rotation (1 times 2)
};
