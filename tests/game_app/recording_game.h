// The real game application with each overridable operation recorded, and
// what the game held at that moment, so tests can check the start-up and
// shut-down orders of the running program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/game_application.h"
#include "tests/support/fresh_process_state.h"

namespace game_app_test {

// What the game held when an operation was called.
struct Holding {
  bool loading = false;
  bool keyboard = false;
  bool audioEngine = false;
  bool titleVoice = false;  // the title voice's clip is loaded
  bool font = false;
  bool window = false;
  bool direct3d = false;
  bool device = false;
  bool active = false;
};

struct Call {
  std::string operation;
  Holding holding;
};

class RecordingGame : public GameApplication {
 public:
  // Every call, in order, with what the game held as it began. "PaintLoading" stands for a WM_PAINT handled while loading.
  std::vector<Call> calls;
  // Run when each recorded call has done its work.
  std::function<void(const std::string& operation)> afterCall;
  // Asks the shell to close after this many advanced frames.
  int framesBeforeQuit = 3;

  // The operations recorded, in order; frames, paints and pauses after the
  // first of each kind are left out.
  std::vector<std::string> Lifecycle() const;
  const Call* Find(const std::string& operation) const;

  HRESULT InitOnce() override;
  HRESULT CreateDeviceObjects() override;
  HRESULT RestoreVolatileObjects() override;
  HRESULT AdvanceFrame() override;
  HRESULT DrawFrame(bool* present) override;
  HRESULT ReleaseVolatileObjects() override;
  HRESULT DestroyDeviceObjects() override;
  HRESULT ShutdownOnce() override;
  LRESULT HandleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetPaused(bool pause) override;

  using AppShell::active;
  using AppShell::backBufferDesc;
  using AppShell::catalog;
  using AppShell::createHeight;
  using AppShell::createWidth;
  using AppShell::device;
  using AppShell::direct3d;
  using AppShell::savedFullscreenMode;
  using AppShell::startFullscreen;
  using AppShell::title;
  using AppShell::window;
  using AppShell::windowed;

 private:
  void Enter(const std::string& operation);
  void Leave(const std::string& operation);
  template <class Operation>
  auto Recorded(const std::string& operation, Operation run);
  Holding Now() const;
  int frames = 0;
};

using karnoby_test::FreshProcessState;

}  // namespace game_app_test
