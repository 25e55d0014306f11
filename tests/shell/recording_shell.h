// A shell for tests: it records every overridable operation it is asked to
// run, can make any of them fail, and lets tests reach the shell's state.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/app_shell.h"
#include "tests/support/fresh_process_state.h"

namespace shell_test {

class RecordingShell : public AppShell {
 public:
  RecordingShell();

  // The operations called since construction, by name, in order.
  std::vector<std::string> calls;
  // Operations that answer a failure instead of 0.
  std::map<std::string, HRESULT> failures;
  // Run inside AdvanceFrame and DrawFrame, after they are recorded.
  std::function<void()> onAdvance;
  std::function<void(bool* present)> onDraw;

  int Count(const std::string& operation) const;
  // The calls recorded from index first on.
  std::vector<std::string> CallsFrom(size_t first) const;
  // Takes the Direct3D object from a test double instead of the platform.
  void UseDirect3D(IDirect3D9* direct3d);

  HRESULT ApplyWindowStyle() override;
  void RefreshStatsText() override;
  HRESULT InitOnce() override;
  HRESULT CreateDeviceObjects() override;
  HRESULT RestoreVolatileObjects() override;
  HRESULT AdvanceFrame() override;
  HRESULT DrawFrame(bool* present) override;
  HRESULT ReleaseVolatileObjects() override;
  HRESULT DestroyDeviceObjects() override;
  HRESULT ShutdownOnce() override;

  using AppShell::active;
  using AppShell::backBufferDesc;
  using AppShell::catalog;
  using AppShell::CheckClientResize;
  using AppShell::clientBounds;
  using AppShell::CloseDevice;
  using AppShell::createHeight;
  using AppShell::createWidth;
  using AppShell::device;
  using AppShell::deviceLost;
  using AppShell::deviceObjectsReady;
  using AppShell::deviceStatsText;
  using AppShell::direct3d;
  using AppShell::FillPresentParameters;
  using AppShell::frameSeconds;
  using AppShell::ignoreResize;
  using AppShell::OpenDevice;
  using AppShell::PickFullscreenSettings;
  using AppShell::PickStartupMode;
  using AppShell::PickWindowedSettings;
  using AppShell::presentParams;
  using AppShell::quitRequested;
  using AppShell::savedFullscreenMode;
  using AppShell::settings;
  using AppShell::startFullscreen;
  using AppShell::StepFrame;
  using AppShell::title;
  using AppShell::ToggleWindowed;
  using AppShell::volatileObjectsReady;
  using AppShell::window;
  using AppShell::windowed;

 private:
  HRESULT Record(const std::string& operation);
};

using karnoby_test::FreshProcessState;

// The number of message boxes in text captured from stderr with this caption.
int CountBoxes(const std::string& captured, const std::string& caption);

}  // namespace shell_test
