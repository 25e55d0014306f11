// The recorded steps of a run as text a maintainer can read and diff: one
// line per run of equal records, "count buttons left/right up/down". Read
// back over a buffer prepared for recording, it gives the very records the
// game kept, the pre-fill after the recorded steps included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/replay_frame.h"

namespace golden_replay {

// The first `steps` records of the buffer, after a few comment lines.
std::string RecordingText(const ReplayBuffer& buffer, std::uint32_t steps);

// A buffer prepared for recording with the text's records written from the
// first one on; false for a line that is not a run of records, or for more
// records than the buffer holds.
bool ReadRecordingText(const std::string& text, ReplayBuffer& buffer);

// The recording file turned into "replay.dat" in the working directory, as
// the game writes it; false when the file is no recording or cannot be read.
bool WriteReplayOfRecording(const std::filesystem::path& recording);

// The whole file, empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace golden_replay
