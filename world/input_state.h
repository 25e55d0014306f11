// The input of one displayed frame (keys and controller folded together) and
// the controller buttons chosen for SHOT, JUMP and POSE.
#pragma once

#include <cstdint>

struct InputState {
  float upDown;          // positive is up; keys give -1, 0 or +1, the stick adds any value
  float leftRight;       // positive is left
  std::int32_t shot;     // held when non-zero
  std::int32_t pose;     // pause
  std::int32_t jump;     // replays may store other non-zero values here
  float prevUpDown;
  float prevLeftRight;
  std::int32_t prevShot;
  std::int32_t prevPose;
  std::int32_t prevJump;
  std::int32_t settingsRequest;  // 1 while F2 is down at the frame's read

  // Makes the current values the previous ones, so a press is new in one step only.
  void CopyCurrentToPrevious() {
    prevUpDown = upDown;
    prevLeftRight = leftRight;
    prevShot = shot;
    prevPose = pose;
    prevJump = jump;
  }
};
static_assert(sizeof(InputState) == 44, "eleven 32-bit words");

// A button word is newly pressed when it is set now and was clear before.
inline bool NewlyPressed(std::int32_t now, std::int32_t before) { return now != 0 && before == 0; }

// Controller button numbers, 0 to 127; other numbers never read as pressed.
struct ButtonMap {
  std::int32_t shot;
  std::int32_t jump;
  std::int32_t pose;
};
static_assert(sizeof(ButtonMap) == 12, "stored as three 32-bit numbers");
