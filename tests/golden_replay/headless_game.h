// The game application without a window, device or sound: a keyboard the
// caller presses, frames of a chosen length, and a playback of "replay.dat"
// chosen from the title as a player would.
#pragma once

#include <dinput.h>

#include <string>
#include <vector>

#include "game/game_application.h"

class FakeKeyboard;
class PlayScene;

namespace golden_replay {

class HeadlessGame {
 public:
  // Opens on the title, reading and writing its files in the working directory.
  HeadlessGame();
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // One displayed frame of the given length with these keys held.
  void Frame(const std::vector<BYTE>& keys, float seconds);
  // Holds the keys for one frame and releases them in the next.
  void Tap(const std::vector<BYTE>& keys);

  // The running play scene, or null on the menus.
  PlayScene* Run() const;
  const World& GameWorld() const;
  SceneMode Mode() const;
  std::uint32_t ReplayIndex() const;

 private:
  class Application;
  Application* app;
  FakeKeyboard* keyboard;  // the application releases it
};

// Chooses REPLAY on the title and plays "replay.dat" back, each displayed
// frame as long as stepsPerFrame fixed steps, until the playback is back on
// the title. The run's state (RunStateText) in the first frame after the run
// was over; empty, with the reason in failure, when the playback never
// started, never ended its run or never left its result screen.
std::string PlayBack(int stepsPerFrame, std::string* failure);

}  // namespace golden_replay
