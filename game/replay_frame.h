// The input of one recorded step of play, the recording buffer's rules, and
// "replay.dat", which keeps the buffer of the last run that reached its
// result screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/input_state.h"

struct ReplayFrame {
  float upDown;
  float leftRight;
  std::uint8_t buttons;  // ReplayShotBit and ReplayJumpBit
};

inline constexpr std::uint8_t ReplayShotBit = 0x01;
inline constexpr std::uint8_t ReplayJumpBit = 0x04;
inline constexpr std::uint32_t ReplayLength = 50000;  // records in the buffer and in the file
inline constexpr std::uint32_t ReplayLastIndex = ReplayLength - 1;
// Every twentieth record of a new recording presses SHOT, so a playback that
// outlives the recorded steps walks through the result screen to its end.
inline constexpr std::uint32_t ReplayPrefillInterval = 20;

inline constexpr char ReplayFileName[] = "replay.dat";
inline constexpr std::size_t ReplayRecordBytes = 13;  // buttons, left/right, up/down, 4 reserved
inline constexpr std::uint8_t ReplayEndByte = 0xFF;
inline constexpr std::size_t ReplayFileBytes = ReplayLength * ReplayRecordBytes + 1;
static_assert(ReplayFileBytes == 650001);

using ReplayBuffer = std::vector<ReplayFrame>;

// All records cleared: a playback of it has no input at all.
void ClearReplay(ReplayBuffer& buffer);
// Record `index` of a new recording: no input but SHOT in every twentieth.
ReplayFrame PrefilledFrame(std::uint32_t index);
// Every record as PrefilledFrame gives it.
void PrepareReplayRecording(ReplayBuffer& buffer);
// The record of a step played with this input.
ReplayFrame RecordOfInput(const InputState& input);
// Puts a record's axes, SHOT and JUMP into the input; POSE stays the devices'.
void ApplyReplayFrame(const ReplayFrame& frame, InputState* input);
// The next index; the last record is reused once the buffer is full.
inline std::uint32_t NextReplayIndex(std::uint32_t index) { return index < ReplayLastIndex ? index + 1 : index; }

// Writes every record and the end byte; false, with the old file intact,
// when it cannot be written.
bool WriteReplayFile(const char* path, const ReplayBuffer& buffer);
// Reads records over the buffer until the file ends or a record starts with
// the end byte; the records the file does not wholly hold get the pre-fill of
// a new recording. False, with the buffer untouched, when the file cannot be
// opened.
bool ReadReplayFile(const char* path, ReplayBuffer& buffer);
