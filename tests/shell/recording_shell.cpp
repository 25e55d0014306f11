// The recording test shell.
#include "tests/shell/recording_shell.h"

#include <algorithm>

namespace shell_test {

// Logs each overridden operation by name, so that tests can count calls and check their order. The
// device and frame operations go through Record, which also looks up a failure to answer with. The
// box counter at the end works on captured text instead of the log.
RecordingShell::RecordingShell() { title = "Shell test"; }

int RecordingShell::Count(const std::string& operation) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
}

// An index past the end is cut to the number of calls, so asking from 5 when 3 were recorded gives
// an empty list.
std::vector<std::string> RecordingShell::CallsFrom(size_t first) const {
  return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(first, calls.size())), calls.end()};
}

void RecordingShell::UseDirect3D(IDirect3D9* testDirect3D) {
  direct3d = testDirect3D;
  catalog.direct3d = testDirect3D;
  catalog.acceptCallback = StaticAcceptDevice;
}

// Logs before looking up the failure, so failed operations are counted too. Using find keeps the
// lookup from adding entries to the map.
HRESULT RecordingShell::Record(const std::string& operation) {
  calls.push_back(operation);
  const auto failure = failures.find(operation);
  return failure == failures.end() ? S_OK : failure->second;
}

// Unlike the operations that use Record, this one runs the shell's real code after logging and
// ignores the failures map.
HRESULT RecordingShell::ApplyWindowStyle() {
  calls.push_back("ApplyWindowStyle");
  return AppShell::ApplyWindowStyle();
}

void RecordingShell::RefreshStatsText() { calls.push_back("RefreshStatsText"); }
HRESULT RecordingShell::InitOnce() { return Record("InitOnce"); }
HRESULT RecordingShell::CreateDeviceObjects() { return Record("CreateDeviceObjects"); }
HRESULT RecordingShell::RestoreVolatileObjects() { return Record("RestoreVolatileObjects"); }
HRESULT RecordingShell::ReleaseVolatileObjects() { return Record("ReleaseVolatileObjects"); }
HRESULT RecordingShell::DestroyDeviceObjects() { return Record("DestroyDeviceObjects"); }
HRESULT RecordingShell::ShutdownOnce() { return Record("ShutdownOnce"); }

HRESULT RecordingShell::AdvanceFrame() {
  const HRESULT result = Record("AdvanceFrame");
  if (onAdvance) onAdvance();
  return result;
}

// The result is fixed before the callback runs, so a failure the callback adds applies from the
// next call. Without a callback, present is left untouched.
HRESULT RecordingShell::DrawFrame(bool* present) {
  const HRESULT result = Record("DrawFrame");
  if (onDraw) onDraw(present);
  return result;
}

int CountBoxes(const std::string& captured, const std::string& caption) {
  const std::string marker = "[" + caption + "]";
  int count = 0;
  for (size_t at = captured.find(marker); at != std::string::npos; at = captured.find(marker, at + 1)) ++count;
  return count;
}

}  // namespace shell_test
