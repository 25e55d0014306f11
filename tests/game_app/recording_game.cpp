// The recording game application.
#include "tests/game_app/recording_game.h"

#include <algorithm>

namespace game_app_test {

namespace {

// Repeated on every frame or message; only the first of each says where it begins.
bool IsRepeating(const std::string& operation) {
  // The match is at position 0, so both "SetPaused(true)" and "SetPaused(false)" repeat. They are
  // still compared as whole strings later, so the first of each is kept.
  return operation == "AdvanceFrame" || operation == "DrawFrame" || operation == "PaintLoading" ||
         operation.rfind("SetPaused", 0) == 0;
}

}  // namespace

std::vector<std::string> RecordingGame::Lifecycle() const {
  std::vector<std::string> kept;
  for (const Call& call : calls) {
    // Other operations are kept each time they occur, so a second device creation shows up as a
    // second entry. InitOnce, AdvanceFrame, DrawFrame, AdvanceFrame comes out as InitOnce,
    // AdvanceFrame, DrawFrame.
    if (IsRepeating(call.operation) && std::find(kept.begin(), kept.end(), call.operation) != kept.end()) continue;
    kept.push_back(call.operation);
  }
  return kept;
}

// Gives the first match, under the exact recorded name. The pointer goes into calls, so a later
// recorded call may leave it dangling.
const Call* RecordingGame::Find(const std::string& operation) const {
  const auto found =
      std::find_if(calls.begin(), calls.end(), [&](const Call& call) { return call.operation == operation; });
  return found == calls.end() ? nullptr : &*found;
}

Holding RecordingGame::Now() const {
  // Designated initializers must stay in the order of Holding's fields.
  return {.loading = loading != 0,
          .keyboard = keyboard != nullptr,
          .audioEngine = audioEngine != nullptr,
          .titleVoice = soundTable.clips[SoundTitle] != nullptr,
          .font = font != nullptr,
          .window = AppShell::window != nullptr,
          .direct3d = AppShell::direct3d != nullptr,
          .device = AppShell::device != nullptr,
          .active = AppShell::active};
}

// The snapshot is taken before the base operation runs, so it shows what earlier steps left
// behind. Calls made from within another operation stand after it.
void RecordingGame::Enter(const std::string& operation) { calls.push_back({operation, Now()}); }

void RecordingGame::Leave(const std::string& operation) {
  // Calling an empty std::function throws, hence the test.
  if (afterCall) afterCall(operation);
}

// The deduced return type means the definition must come before its uses, in this file. The result
// is held while Leave runs, so run has to return a value; SetPaused returns none and pairs Enter
// and Leave itself.
template <class Operation>
auto RecordingGame::Recorded(const std::string& operation, Operation run) {
  Enter(operation);
  const auto result = run();
  Leave(operation);
  return result;
}

HRESULT RecordingGame::InitOnce() {
  return Recorded("InitOnce", [this] { return GameApplication::InitOnce(); });
}
HRESULT RecordingGame::CreateDeviceObjects() {
  return Recorded("CreateDeviceObjects", [this] { return GameApplication::CreateDeviceObjects(); });
}
HRESULT RecordingGame::RestoreVolatileObjects() {
  return Recorded("RestoreVolatileObjects", [this] { return GameApplication::RestoreVolatileObjects(); });
}
HRESULT RecordingGame::ReleaseVolatileObjects() {
  return Recorded("ReleaseVolatileObjects", [this] { return GameApplication::ReleaseVolatileObjects(); });
}
HRESULT RecordingGame::DestroyDeviceObjects() {
  return Recorded("DestroyDeviceObjects", [this] { return GameApplication::DestroyDeviceObjects(); });
}
HRESULT RecordingGame::ShutdownOnce() {
  return Recorded("ShutdownOnce", [this] { return GameApplication::ShutdownOnce(); });
}
HRESULT RecordingGame::DrawFrame(bool* present) {
  return Recorded("DrawFrame", [&] { return GameApplication::DrawFrame(present); });
}

HRESULT RecordingGame::AdvanceFrame() {
  const HRESULT result = Recorded("AdvanceFrame", [this] { return GameApplication::AdvanceFrame(); });
  // Counted after afterCall has run, and whether or not the frame succeeded. With the default of
  // 3, the third call sets quitRequested; a count of 0 never matches the first frames.
  if (++frames == framesBeforeQuit) quitRequested = true;
  return result;
}

LRESULT RecordingGame::HandleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
  // The loading state is read before the base handler runs, since handling a message could change
  // it.
  if (message != WM_PAINT || loading == 0) return GameApplication::HandleMessage(target, message, wParam, lParam);
  return Recorded("PaintLoading", [&] { return GameApplication::HandleMessage(target, message, wParam, lParam); });
}

void RecordingGame::SetPaused(bool pause) {
  const std::string operation = pause ? "SetPaused(true)" : "SetPaused(false)";
  Enter(operation);
  GameApplication::SetPaused(pause);
  Leave(operation);
}

}  // namespace game_app_test
