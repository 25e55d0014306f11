// The game application's files: "display.dat" and "replay.dat", and what it
// keeps of them at the end.
#include "game/game_application.h"

#include "world/actor.h"
#include "game/display_settings.h"
#include "media/texture_font.h"

GameApplication::~GameApplication() {
  // A program that never chose a full-screen mode keeps the one it was asked for.
  const D3DDISPLAYMODE& chosen = settings.fullscreenChoice.displayMode;
  if (chosen.Width != 0 && chosen.Height != 0) savedFullscreenMode = chosen;
  SaveDisplaySettings();
  delete world.scene;
  // The one-time shut-down has deleted the font unless the start failed before the window existed.
  delete font;
}

HRESULT GameApplication::LoadDisplaySettings() {
  DisplaySettings file = DefaultDisplaySettings();
  ReadDisplaySettings(DisplaySettingsFileName, file);
  startFullscreen = file.startFullscreen;
  buttonMap = file.buttons;
  savedFullscreenMode = file.fullscreenMode;
  return S_OK;
}

HRESULT GameApplication::SaveDisplaySettings() {
  WriteDisplaySettings(DisplaySettingsFileName, {!windowed, buttonMap, savedFullscreenMode});
  return S_OK;
}

HRESULT GameApplication::SaveReplay() {
  WriteReplayFile(ReplayFileName, replayBuffer);
  return S_OK;
}

HRESULT GameApplication::LoadReplay() {
  if (!ReadReplayFile(ReplayFileName, replayBuffer)) return 0;
  replayIndex = 0;
  return 1;
}
