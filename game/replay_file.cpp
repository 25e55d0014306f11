// "replay.dat": 50,000 little-endian records of 13 bytes and the end byte.
#include "game/replay_frame.h"
#include "world/whole_file.h"

bool WriteReplayFile(const char* path, const ReplayBuffer& buffer) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(ReplayFileBytes);
  for (std::uint32_t i = 0; i < ReplayLength; ++i) {
    const ReplayFrame frame = i < buffer.size() ? buffer[i] : ReplayFrame{};
    bytes.push_back(frame.buttons);
    PutF32(bytes, frame.leftRight);
    PutF32(bytes, frame.upDown);
    PutU32(bytes, 0);
  }
  bytes.push_back(ReplayEndByte);
  return ReplaceFile(path, bytes);
}

bool ReadReplayFile(const char* path, ReplayBuffer& buffer) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileStart(path, ReplayFileBytes, bytes)) return false;
  if (buffer.size() != ReplayLength) ClearReplay(buffer);
  ByteReader reader(bytes);
  for (ReplayFrame& frame : buffer) {
    std::uint8_t buttons;
    std::uint32_t reserved;
    if (!reader.TakeU8(buttons) || buttons == ReplayEndByte) break;
    frame.buttons = buttons & (ReplayShotBit | ReplayJumpBit);
    if (!reader.TakeF32(frame.leftRight) || !reader.TakeF32(frame.upDown) || !reader.TakeU32(reserved)) break;
  }
  return true;
}
