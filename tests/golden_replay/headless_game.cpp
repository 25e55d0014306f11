// The headless game and its playback of "replay.dat".
#include "tests/golden_replay/headless_game.h"

#include "game/scene_mode.h"
#include "play/play_scene.h"
#include "tests/support/fake_keyboard.h"
#include "tests/golden_replay/run_state.h"

namespace golden_replay {

// The shell keeps the frame's length to itself; the tests set it.
class HeadlessGame::Application : public GameApplication {
 public:
  using AppShell::frameSeconds;
};

HeadlessGame::HeadlessGame() : app(new Application()), keyboard(new FakeKeyboard()) { app->keyboard = keyboard; }

HeadlessGame::~HeadlessGame() {
  // As when the window closes: the font, the input devices, the clips.
  app->ShutdownOnce();
  delete app;
}

void HeadlessGame::Frame(const std::vector<BYTE>& keys, float seconds) {
  keyboard->ReleaseAll();
  for (BYTE key : keys) keyboard->Press(key);
  app->frameSeconds = seconds;
  app->AdvanceFrame();
}

void HeadlessGame::Tap(const std::vector<BYTE>& keys) {
  Frame(keys, LogicStep);
  Frame({}, LogicStep);
}

PlayScene* HeadlessGame::Run() const { return dynamic_cast<PlayScene*>(app->world.scene); }

const World& HeadlessGame::GameWorld() const { return app->world; }

SceneMode HeadlessGame::Mode() const { return app->sceneMode; }

std::uint32_t HeadlessGame::ReplayIndex() const { return app->replayIndex; }

std::string PlayBack(int stepsPerFrame, std::string* failure) {
  HeadlessGame game;
  game.Tap({DIK_DOWN});
  game.Tap({DIK_Z});  // REPLAY; the second frame is the playback's first step
  if (game.Mode() != SceneReplay) {
    *failure = "the title did not start the playback";
    return {};
  }
  const float frameSeconds = static_cast<float>(stepsPerFrame) * LogicStep;
  std::string state;
  // Past the last record the playback presses nothing more, so a playback
  // that needs more frames than there are records never ends.
  for (std::uint32_t frame = 0; frame < ReplayLength && game.Mode() == SceneReplay; ++frame) {
    game.Frame({}, frameSeconds);
    const PlayScene* run = game.Run();
    if (state.empty() && run != nullptr && run->GetPlayState() == PlayStateOver)
      state = RunStateText(*run, game.GameWorld());
  }
  if (state.empty()) {
    *failure = "the run was never over";
  } else if (game.Mode() != SceneTitle) {
    *failure = "the playback never left the result screen";
    state.clear();
  }
  return state;
}

}  // namespace golden_replay
