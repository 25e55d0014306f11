// Runs of equal replay records as text.
#include "tests/golden_replay/recording_text.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace golden_replay {
namespace {

// The axes are compared exactly, with no tolerance, so a record that differs in the last bit of an
// axis starts a run of its own.
bool SameRecord(const ReplayFrame& a, const ReplayFrame& b) {
  return a.buttons == b.buttons && a.leftRight == b.leftRight && a.upDown == b.upDown;
}

void PutRun(std::ostringstream& text, std::uint32_t count, const ReplayFrame& frame) {
  // Nine significant digits are enough for any finite float to read back as the same value: 0.1f
  // is written as 0.100000001.
  char line[96];
  std::snprintf(line, sizeof line, "%u %u %.9g %.9g\n", count, static_cast<unsigned>(frame.buttons),
                static_cast<double>(frame.leftRight), static_cast<double>(frame.upDown));
  text << line;
}

}  // namespace

std::string RecordingText(const ReplayBuffer& buffer, std::uint32_t steps) {
  std::ostringstream text;
  text << "# The recorded steps of the golden run, as runs of equal replay records:\n"
       << "# count, buttons (1 SHOT, 4 JUMP), left/right axis, up/down axis.\n"
       << "# Records after them are the recording's pre-fill.\n";
  if (steps > buffer.size()) steps = static_cast<std::uint32_t>(buffer.size());
  std::uint32_t start = 0;
  // The index goes one past the last record so that the final run is written too. Records A A B
  // with steps 3 put "2 A" at i = 2 and "1 B" at i = 3. Testing i < steps first keeps
  // buffer[steps] from being read, and steps 0 writes the heading alone.
  for (std::uint32_t i = 1; i <= steps; ++i) {
    if (i < steps && SameRecord(buffer[i], buffer[start])) continue;
    PutRun(text, i - start, buffer[start]);
    start = i;
  }
  return text.str();
}

bool ReadRecordingText(const std::string& text, ReplayBuffer& buffer) {
  // The pre-fill has to come before the records: what the text does not overwrite stays as
  // prepared. A refused text leaves the records of its earlier lines in the buffer.
  PrepareReplayRecording(buffer);
  std::istringstream in(text);
  std::string line;
  std::uint32_t next = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::uint32_t count = 0;
    unsigned buttons = 0;
    ReplayFrame frame{};
    std::string rest;
    // The fifth extraction has to fail; if it finds anything after the four fields, the line is
    // refused.
    if (!(fields >> count >> buttons >> frame.leftRight >> frame.upDown) || (fields >> rest)) return false;
    // next never passes buffer.size(), so the subtraction cannot wrap, while next + count could
    // for a huge count.
    if (count == 0 || buttons > 0xFF || count > buffer.size() - next) return false;
    frame.buttons = static_cast<std::uint8_t>(buttons);
    for (std::uint32_t i = 0; i < count; ++i) buffer[next++] = frame;
  }
  return true;
}

bool WriteReplayOfRecording(const std::filesystem::path& recording) {
  ReplayBuffer buffer;
  return ReadRecordingText(ReadWholeFile(recording), buffer) && WriteReplayFile(ReplayFileName, buffer);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace golden_replay
