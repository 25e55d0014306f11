// Preparing a recording, and turning input into records and back.
#include <algorithm>
#include <cmath>

#include "game/replay_frame.h"

namespace {

// No device gives more than a key and the stick pushed the same way.
constexpr float AxisLimit = 2.0f;

// A record from a damaged file must not feed the game a value no device gives.
float SaneAxis(float value) {
  if (!std::isfinite(value)) return 0.0f;
  return std::clamp(value, -AxisLimit, AxisLimit);
}

}  // namespace

void ClearReplay(ReplayBuffer& buffer) { buffer.assign(ReplayLength, ReplayFrame{}); }

ReplayFrame PrefilledFrame(std::uint32_t index) {
  return ReplayFrame{0.0f, 0.0f, index % ReplayPrefillInterval == 0 ? ReplayShotBit : std::uint8_t{0}};
}

void PrepareReplayRecording(ReplayBuffer& buffer) {
  buffer.resize(ReplayLength);
  for (std::uint32_t i = 0; i < ReplayLength; ++i) buffer[i] = PrefilledFrame(i);
}

ReplayFrame RecordOfInput(const InputState& input) {
  ReplayFrame frame{input.upDown, input.leftRight, 0};
  if (input.shot != 0) frame.buttons |= ReplayShotBit;
  if (input.jump != 0) frame.buttons |= ReplayJumpBit;
  return frame;
}

void ApplyReplayFrame(const ReplayFrame& frame, InputState* input) {
  input->leftRight = SaneAxis(frame.leftRight);
  input->upDown = SaneAxis(frame.upDown);
  input->shot = (frame.buttons & ReplayShotBit) != 0 ? 1 : 0;
  input->jump = (frame.buttons & ReplayJumpBit) != 0 ? 1 : 0;
}
