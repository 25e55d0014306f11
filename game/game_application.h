// The game's one top-level object: it specialises the application shell, owns
// the input devices and the frame's InputState, the scene machine with its
// fixed-step driver, the replay buffer, the display settings and the World
// with the current scene.
#pragma once

#include <dinput.h>

#include <cstdint>

#include "world/input_state.h"
#include "world/media_tables.h"
#include "game/replay_frame.h"
#include "game/scene_mode.h"
#include "world/world.h"
#include "media/texture_bank.h"
#include "shell/app_shell.h"

class Actor;
struct ActorState;
class AudioEngine;
class TextureFont;

class GameApplication : public AppShell {
 public:
  // Paused, with no window or device yet: "display.dat" read, the font made
  // without a device and the title scene current.
  GameApplication();
  // Keeps the last chosen full-screen mode in "display.dat" and deletes the scene.
  ~GameApplication() override;

  // "display.dat" into the start flag, the ButtonMap and the saved full-screen
  // mode, or their defaults without the file.
  HRESULT LoadDisplaySettings() override;
  // The live window state, the ButtonMap and the saved full-screen mode into "display.dat".
  HRESULT SaveDisplaySettings() override;
  // Reads the input, opens the settings dialog on F2 in the key configuration,
  // and runs the update of the scene mode.
  HRESULT AdvanceFrame() override;
  HRESULT DrawFrame(bool* present) override;
  // Every device the catalogue keeps is good enough.
  HRESULT AcceptDevice(const D3DCAPS9& caps, DWORD behaviorFlags, D3DFORMAT backBufferFormat) override;
  // Paints the loading text, then opens the input devices and the sounds; never fails.
  HRESULT InitOnce() override;
  // The font texture, the models and the texture groups; only the font's failure counts.
  HRESULT CreateDeviceObjects() override;
  // The fixed material, texture-stage, sampler, render and fog states, world
  // transform, viewport and light, and the font's volatile objects.
  HRESULT RestoreVolatileObjects() override;
  HRESULT ReleaseVolatileObjects() override;
  HRESULT DestroyDeviceObjects() override;
  // The font, the input devices, every clip and the audio engine.
  HRESULT ShutdownOnce() override;
  // Paints the loading text while loading; every message then goes to the shell.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetPaused(bool pause) override;

  // The screens, each inside the device's scene.
  virtual void DrawPlayScreen();
  virtual void DrawTitleScreen();
  virtual void DrawKeyConfigScreen();
  // The per-mode updates. Play and replay run whole fixed steps from the
  // accumulated frame time; the menus run once per displayed frame.
  virtual HRESULT UpdatePlay();
  virtual HRESULT UpdateReplay();
  virtual HRESULT UpdateTitle();
  virtual HRESULT UpdateKeyConfig();
  // The replay buffer into "replay.dat".
  virtual HRESULT SaveReplay();
  // "replay.dat" over the replay buffer from the first record; 1 when the
  // file could be opened, else 0.
  virtual HRESULT LoadReplay();

  // The input values and the device text over the play screens.
  void DrawDebugText();
  // Makes a new title scene current, its backdrop turned by spin; the first
  // scene of the program too.
  void EnterTitle(float spin);

  // Opens the system keyboard and the first attached game controller for the
  // main window. The first failing step ends it; what opened stays open.
  HRESULT OpenInputDevices(HWND window);
  // Rebuilds the current input from the keys and the controller, leaving the
  // previous values to the scene machine. A failed keyboard read keeps them all.
  void ReadInput(InputState* input);
  // Polls and reads the controller, acquiring it again after a failure; also
  // used by the key-configuration screen to capture buttons.
  HRESULT ReadControllerState(DIJOYSTATE2* state);
  void CloseInputDevices();

  // Audio engine, every sound and music clip; a clip that fails to load leaves its slot empty.
  HRESULT LoadSounds(HWND window);

  std::uint32_t loading = 1;    // set until InitOnce has opened input and sound
  TextureFont* font = nullptr;  // the debug lines' font, handed to every overlay
  MeshTable meshTable;
  TextureBank textureBank;
  SceneMode sceneMode = SceneTitle;
  World world;
  // Input devices, each null until opened.
  IDirectInput8* directInput = nullptr;
  IDirectInputDevice8* keyboard = nullptr;
  IDirectInputDevice8* controller = nullptr;
  InputState inputState{};
  ReplayBuffer replayBuffer = ReplayBuffer(ReplayLength);
  std::uint32_t replayIndex = 0;  // the next record to write in play, to read in replay
  ButtonMap buttonMap{0, 1, 2};
  AudioEngine* audioEngine = nullptr;  // owned; made by LoadSounds
  SoundTable soundTable;
  MusicTable musicTable;
  float stepAccumulator = 0.0f;  // frame time not yet run as steps

 private:
  // EnumDevices callback: takes the first controller that can be created.
  static BOOL TakeFirstController(LPCDIDEVICEINSTANCEA device, LPVOID application);
  // EnumObjects callback: gives every axis of the controller the range -1000 .. 1000.
  static BOOL SetAxisRange(LPCDIDEVICEOBJECTINSTANCEA object, LPVOID controller);
  HRESULT OpenController(HWND window);
  // "Loading... Please wait" in the middle of the window's client area.
  void PaintLoadingText(HWND target);
  void AddController(const DIJOYSTATE2& state, InputState* input) const;

  // The scene machine (scene_machine.cpp).
  HRESULT RunFixedSteps(bool replay);
  void RecordStep(const Actor& scene);
  void FeedReplayStep(const Actor& scene);
  void EndRun(bool saveReplay);
  void StartRun(SceneMode mode);
  void EnterKeyConfig(float spin);
  void PrepareSpawn(ActorState& spawn, float spin);
  void DeleteScene();
  int CursorRow();
  void CaptureButtons(int row);
  void PlaySound(int slot, DWORD flags) const;
  void DrawCurrentScene();
};
