// Which scene runs, and the fixed step in which play and replay advance.
#pragma once

enum SceneMode : int {
  ScenePlay,       // a run is played
  SceneTitle,      // the title menu; the mode at start-up
  SceneKeyConfig,  // the key configuration
  SceneReplay,     // the saved run is played back
};

// Seconds of game logic per step, whatever the display rate.
inline constexpr float LogicStep = 0.0166f;
