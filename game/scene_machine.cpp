// The scene machine: once per displayed frame the input is read and the
// current mode's update runs; play and replay advance in fixed steps, the
// menus once per frame. Every scene change happens here.
#include "world/actor.h"
#include "game/game_application.h"
#include "game/key_config_scene.h"
#include "game/title_scene.h"
#include "media/sound_clip.h"
#include "play/play_scene.h"

namespace {

constexpr int ControllerButtons = 128;
constexpr int AssignedRows = 3;  // SHOT, JUMP and POSE

}  // namespace

HRESULT GameApplication::AdvanceFrame() {
  // Play and replay refresh the previous values after each of their steps
  // instead: a frame too short for a step must not lose a press no step has seen.
  if (sceneMode == SceneTitle || sceneMode == SceneKeyConfig) inputState.CopyCurrentToPrevious();
  ReadInput(&inputState);
  if (inputState.settingsRequest != 0 && sceneMode == SceneKeyConfig) {
    inputState.settingsRequest = 0;
    SetPaused(true);
    ChooseDeviceByDialog();
    SetPaused(false);
  }
  switch (sceneMode) {
    case ScenePlay:
      return UpdatePlay();
    case SceneTitle:
      return UpdateTitle();
    case SceneKeyConfig:
      return UpdateKeyConfig();
    case SceneReplay:
      return UpdateReplay();
  }
  return S_OK;
}

HRESULT GameApplication::UpdatePlay() { return RunFixedSteps(false); }

HRESULT GameApplication::UpdateReplay() { return RunFixedSteps(true); }

// No cap on the steps of one frame: the logic keeps its speed after a long frame.
HRESULT GameApplication::RunFixedSteps(bool replay) {
  stepAccumulator += frameSeconds;
  Actor* scene = world.scene;
  if (scene == nullptr) return S_OK;
  while (stepAccumulator >= LogicStep && world.pendingDelete != scene) {
    if (replay) {
      FeedReplayStep(*scene);
    } else {
      RecordStep(*scene);
    }
    std::uint8_t replayFlag = replay ? 1 : 0;
    scene->Update(&inputState, LogicStep, &world, &replayFlag);
    inputState.CopyCurrentToPrevious();
    stepAccumulator -= LogicStep;
  }
  if (world.pendingDelete == scene) EndRun(!replay && scene->State().stateCode == PlayStateOver);
  return S_OK;
}

// Paused steps and the result screen are not recorded.
void GameApplication::RecordStep(const Actor& scene) {
  const std::int32_t state = scene.State().stateCode;
  if (state == PlayStatePaused || state == PlayStateOver) return;
  replayBuffer[replayIndex] = RecordOfInput(inputState);
  replayIndex = NextReplayIndex(replayIndex);
}

// While paused the devices' input is in force, so the viewer can resume or leave.
void GameApplication::FeedReplayStep(const Actor& scene) {
  if (scene.State().stateCode == PlayStatePaused) return;
  ApplyReplayFrame(replayBuffer[replayIndex], &inputState);
  replayIndex = NextReplayIndex(replayIndex);
}

void GameApplication::EndRun(bool saveReplay) {
  if (saveReplay) SaveReplay();
  DeleteScene();
  world.pendingDelete = nullptr;
  EnterTitle(0.0f);
  StopClip(musicTable.clips[MusicStage], 0);
  StopClip(musicTable.clips[MusicBoss], 0);
  PlayClip(musicTable.clips[MusicTitle], DMUS_SEGF_SECONDARY);
}

HRESULT GameApplication::UpdateTitle() {
  if (world.scene == nullptr) return S_OK;
  world.scene->Update(&inputState, frameSeconds, &world, &buttonMap);
  if (!NewlyPressed(inputState.shot, inputState.prevShot)) return S_OK;
  PlaySound(SoundOharai, DMUS_SEGF_SECONDARY);
  StopClip(soundTable.clips[SoundTitle], 0);
  switch (CursorRow()) {
    case TitleScene::RowStart:
      StartRun(ScenePlay);
      PrepareReplayRecording(replayBuffer);
      replayIndex = 0;
      break;
    case TitleScene::RowReplay:
      ClearReplay(replayBuffer);
      if (LoadReplay() == 1) StartRun(SceneReplay);
      break;
    case TitleScene::RowConfig:
      EnterKeyConfig(world.scene->State().roll);
      break;
    default:
      quitRequested = true;
      break;
  }
  return S_OK;
}

HRESULT GameApplication::UpdateKeyConfig() {
  if (world.scene == nullptr) return S_OK;
  world.scene->Update(&inputState, frameSeconds, &world, &buttonMap);
  const int row = CursorRow();
  if (row != KeyConfigScene::RowQuit) {
    if (controller != nullptr) CaptureButtons(row);
    return S_OK;
  }
  if (!NewlyPressed(inputState.shot, inputState.prevShot) && !NewlyPressed(inputState.pose, inputState.prevPose))
    return S_OK;
  PlaySound(SoundOharai, DMUS_SEGF_SECONDARY);
  const float spin = world.scene->State().roll;
  DeleteScene();
  EnterTitle(spin);
  SaveDisplaySettings();
  return S_OK;
}

// Every held button is given to the row in turn, so the highest held one
// stays; a row that had the number gets the row's old one, keeping the three
// apart. It repeats, sound included, on every frame the button is held.
void GameApplication::CaptureButtons(int row) {
  DIJOYSTATE2 state;
  if (row < 0 || row >= AssignedRows || FAILED(ReadControllerState(&state))) return;
  std::int32_t* rows[AssignedRows] = {&buttonMap.shot, &buttonMap.jump, &buttonMap.pose};
  for (std::int32_t button = 0; button < ControllerButtons; ++button) {
    if (state.rgbButtons[button] == 0) continue;
    const std::int32_t old = *rows[row];
    *rows[row] = button;
    PlaySound(SoundShot, DMUS_SEGF_SECONDARY);
    for (int other = 0; other < AssignedRows; ++other) {
      if (other != row && *rows[other] == button) *rows[other] = old;
    }
  }
}

void GameApplication::StartRun(SceneMode mode) {
  DeleteScene();
  sceneMode = mode;
  stepAccumulator = 0.0f;
  inputState.CopyCurrentToPrevious();  // the press that chose the run is used up
  ActorState spawn;
  PrepareSpawn(spawn, 0.0f);
  world.scene = new PlayScene(nullptr, &world.scene, spawn);
}

void GameApplication::EnterTitle(float spin) {
  sceneMode = SceneTitle;
  ActorState spawn;
  PrepareSpawn(spawn, spin);
  world.scene = new TitleScene(nullptr, &world.scene, spawn);
}

void GameApplication::EnterKeyConfig(float spin) {
  sceneMode = SceneKeyConfig;
  DeleteScene();
  ActorState spawn;
  PrepareSpawn(spawn, spin);
  world.scene = new KeyConfigScene(nullptr, &world.scene, spawn);
}

void GameApplication::PrepareSpawn(ActorState& spawn, float spin) {
  spawn.textures = &textureBank;
  spawn.meshes = &meshTable;
  spawn.sounds = &soundTable;
  spawn.music = &musicTable;
  spawn.roll = spin;
}

// The scene unlinks itself, which leaves World::scene empty.
void GameApplication::DeleteScene() { delete world.scene; }

int GameApplication::CursorRow() { return static_cast<int>(world.scene->Message(0.0f, MsgCursorQuery, &world)); }

void GameApplication::PlaySound(int slot, DWORD flags) const { PlayClip(soundTable.clips[slot], flags); }
