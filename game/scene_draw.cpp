// Drawing one displayed frame: the current scene's picture and overlay inside
// the device's scene, and the debug lines over play and replay.
#include "world/actor.h"
#include "game/game_application.h"

HRESULT GameApplication::DrawFrame(bool* present) {
  *present = true;
  if (device == nullptr || FAILED(device->BeginScene())) return S_OK;
  switch (sceneMode) {
    case ScenePlay:
    case SceneReplay:
      DrawPlayScreen();
      break;
    case SceneTitle:
      DrawTitleScreen();
      break;
    case SceneKeyConfig:
      DrawKeyConfigScreen();
      break;
  }
  device->EndScene();
  return S_OK;
}

void GameApplication::DrawPlayScreen() {
  DrawCurrentScene();
  DrawDebugText();
}

void GameApplication::DrawTitleScreen() { DrawCurrentScene(); }

void GameApplication::DrawKeyConfigScreen() { DrawCurrentScene(); }

void GameApplication::DrawCurrentScene() {
  if (world.scene == nullptr) return;
  const float screen[2] = {static_cast<float>(backBufferDesc.Width), static_cast<float>(backBufferDesc.Height)};
  world.scene->Draw(device, screen);
  world.scene->DrawOverlay(device, font);
}
