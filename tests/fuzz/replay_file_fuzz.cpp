// "replay.dat" as REPLAY reads it, every record turned into a step's input.
#include <cstddef>
#include <cstdint>

#include "game/replay_frame.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = karnoby_fuzz::WriteInputFile(data, size, ReplayFileName);
  ReplayBuffer buffer;
  if (!ReadReplayFile(path.c_str(), buffer)) return 0;
  InputState input{};
  for (const ReplayFrame& frame : buffer) ApplyReplayFrame(frame, &input);
  return 0;
}
