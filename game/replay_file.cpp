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
  buffer.resize(ReplayLength);
  ByteReader reader(bytes);
  std::uint32_t read = 0;
  for (; read < ReplayLength; ++read) {
    ReplayFrame frame{};
    std::uint32_t reserved;
    if (!reader.TakeU8(frame.buttons) || frame.buttons == ReplayEndByte) break;
    if (!reader.TakeF32(frame.leftRight) || !reader.TakeF32(frame.upDown) || !reader.TakeU32(reserved)) break;
    frame.buttons &= ReplayShotBit | ReplayJumpBit;
    buffer[read] = frame;
  }
  // What the file does not hold plays as a recording's unused records do, so
  // that even an empty file's playback walks through the result screen.
  for (std::uint32_t i = read; i < ReplayLength; ++i) buffer[i] = PrefilledFrame(i);
  return true;
}
