// The application shell: the main window, the Direct3D object and device,
// the message loop that steps one frame whenever the queue is empty, the
// pause count, and the message boxes. The game derives from it and is
// driven through its overridable operations.
#pragma once

#include <d3d9.h>
#include <windows.h>

#include "shell/device_catalog.h"
#include "shell/device_stats_text.h"
#include "shell/shell_errors.h"
#include "shell/video_settings.h"

class AppShell {
 public:
  // Paused (the clock stopped) until Start succeeds.
  AppShell();
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  // Overridable operations, in slot order.
  virtual HRESULT SaveDisplaySettings();
  virtual HRESULT LoadDisplaySettings();
  // Windowed frame or full-screen popup, after the live mode.
  virtual HRESULT ApplyWindowStyle();
  virtual void RefreshStatsText();
  // 0 or more accepts a device of these caps and behaviour flags.
  virtual HRESULT AcceptDevice(const D3DCAPS9& caps, DWORD behaviorFlags, D3DFORMAT backBufferFormat);
  virtual HRESULT InitOnce();
  virtual HRESULT CreateDeviceObjects();
  virtual HRESULT RestoreVolatileObjects();
  virtual HRESULT AdvanceFrame();
  // Clearing *present skips the frame's Present.
  virtual HRESULT DrawFrame(bool* present);
  virtual HRESULT ReleaseVolatileObjects();
  virtual HRESULT DestroyDeviceObjects();
  virtual HRESULT ShutdownOnce();
  // Makes the window and the device; 0 when the program can run, otherwise
  // the failure, after its fatal box.
  virtual HRESULT Start(HINSTANCE instance);
  // Runs until WM_QUIT and returns its exit code.
  virtual int RunMessageLoop();
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Nested: the shell runs again when every pause has been resumed.
  virtual void SetPaused(bool pause);
  // Destroys the catalogue; the device and the Direct3D object went with the window.
  virtual ~AppShell();

  // Shows the box for code (nothing after the first fatal one) and returns code.
  HRESULT ReportError(HRESULT code, ErrorKind kind);
  // Lets the player pick new settings and reopens the device; call it paused.
  HRESULT ChooseDeviceByDialog();

  static LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static bool StaticAcceptDevice(const D3DCAPS9& caps, VertexProcessingKind kind, D3DFORMAT backBufferFormat);

 protected:
  // One frame: the lost-device test, the clock, advance, draw, present.
  HRESULT StepFrame();

  // Start settings and the device's lifecycle (app_shell_startup.cpp, app_shell_device.cpp).
  HRESULT PickStartupMode();
  bool PickWindowedSettings(bool referenceOnly);
  bool PickFullscreenSettings();
  HRESULT OpenDevice();
  void FillPresentParameters();
  HRESULT ResetDevice();
  // S_OK, or ShellErrorDeviceStillReferenced once its fatal box has closed the window.
  HRESULT CloseDevice();
  HRESULT ToggleWindowed();
  HRESULT CheckClientResize();

  bool quitRequested = false;  // the loop closes the window at the end of the idle turn that sees it
  DeviceCatalog catalog;
  VideoSettings settings;
  D3DDISPLAYMODE savedFullscreenMode{};  // wanted at start; the game keeps it in "display.dat"
  bool windowed = true;                  // live: rendering into the window
  bool active = false;                   // exactly when the pause count is 0
  bool deviceLost = false;
  bool minimized = false;
  bool maximized = false;
  bool ignoreResize = false;  // while switching between window and full screen
  bool deviceObjectsReady = false;
  bool volatileObjectsReady = false;
  D3DPRESENT_PARAMETERS presentParams{};
  HWND window = nullptr;
  IDirect3D9* direct3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  D3DCAPS9 deviceCaps{};
  D3DSURFACE_DESC backBufferDesc{};
  DWORD windowedStyle = 0;
  RECT windowBounds{};  // screen coordinates, restored when returning to a window
  RECT clientBounds{};  // its size is the windowed back-buffer size
  float frameSeconds = 0.0f;
  char deviceStatsText[DeviceStatsTextBytes] = {};
  const char* title = "D3D9 Application";
  UINT createWidth = 800;
  UINT createHeight = 600;
  bool startFullscreen = false;

 private:
  HRESULT CreateMainWindow(HINSTANCE instance);
  HRESULT StartDevice();
  HRESULT ResetLostDevice();
  void HandleSize(WPARAM sizeType);
  LRESULT HandleCommand(WORD command);
  void PaintWhilePaused();
  void CloseWindowAndDevice();
  HRESULT PrepareNewDevice(const AdapterRecord& adapter);
  HRESULT CloseFailedDevice(HRESULT failure);
  HRESULT ReopenDevice();
  // The closing sequence has run (a fatal box's close): it released the
  // Direct3D object and destroyed the window, so no device step may follow.
  bool ShellClosed() const { return direct3d == nullptr; }
  HRESULT FallBackToReference(HRESULT failure, D3DDEVTYPE failedType);
  void ReadBackBufferDesc();
  void ConfineCursor();
  void RestoreWindowBounds();
  void ReturnToWindow();
  HRESULT ReportDeviceChangeFailure(HRESULT failure, bool targetWasFullscreen);
  void SendClose();
};

// Process-wide: the one shell, the pause count behind its active flag, and
// whether a fatal box has been shown.
extern AppShell* ShellInstance;
extern LONG PauseCount;
extern bool FatalErrorShown;
