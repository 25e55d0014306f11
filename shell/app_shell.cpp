// The shell's construction, start-up, pause count, window style and error
// boxes, and the base bodies of the overridable operations.
#include "shell/app_shell.h"

#include "shell/app_shell_resources.h"
#include "shell/bounded_append.h"
#include "shell/frame_clock.h"
#include "shell/text_convert.h"

AppShell* ShellInstance = nullptr;
LONG PauseCount = 0;
bool FatalErrorShown = false;

namespace {

constexpr DWORD kWindowedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kFullscreenStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;
static_assert(kWindowedStyle == 0x10CB0000 && kFullscreenStyle == 0x90080000);

constexpr char kWindowClass[] = "D3D Window";
constexpr size_t kErrorTextBytes = 512;

}  // namespace

AppShell::AppShell() {
  ShellInstance = this;
  SetPaused(true);
}

AppShell::~AppShell() {
  // The window procedure and the accept callback must not reach a shell that is gone.
  if (ShellInstance == this) ShellInstance = nullptr;
}

HRESULT AppShell::SaveDisplaySettings() { return S_OK; }
HRESULT AppShell::LoadDisplaySettings() { return S_OK; }
void AppShell::RefreshStatsText() {}
HRESULT AppShell::AcceptDevice(const D3DCAPS9&, DWORD, D3DFORMAT) { return S_OK; }
HRESULT AppShell::InitOnce() { return S_OK; }
HRESULT AppShell::CreateDeviceObjects() { return S_OK; }
HRESULT AppShell::RestoreVolatileObjects() { return S_OK; }
HRESULT AppShell::AdvanceFrame() { return S_OK; }
HRESULT AppShell::DrawFrame(bool*) { return S_OK; }
HRESULT AppShell::ReleaseVolatileObjects() { return S_OK; }
HRESULT AppShell::DestroyDeviceObjects() { return S_OK; }
HRESULT AppShell::ShutdownOnce() { return S_OK; }

HRESULT AppShell::ApplyWindowStyle() {
  SetWindowLong(window, GWL_STYLE, static_cast<LONG>(windowed ? windowedStyle : kFullscreenStyle));
  return S_OK;
}

HRESULT AppShell::Start(HINSTANCE instance) {
  direct3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (direct3d == nullptr) return ReportError(ShellErrorDirect3DInit, ErrorFatal);
  catalog.direct3d = direct3d;
  catalog.acceptCallback = StaticAcceptDevice;
  HRESULT result = catalog.ScanAdapters();
  if (SUCCEEDED(result) && window == nullptr) result = CreateMainWindow(instance);
  if (SUCCEEDED(result)) result = StartDevice();
  if (FAILED(result)) {
    // A device still referenced has already closed everything, Direct3D included.
    if (direct3d != nullptr) direct3d->Release();
    direct3d = nullptr;
    // With a window, the fatal box's WM_CLOSE runs the closing sequence.
    return ReportError(result, ErrorFatal);
  }
  SetPaused(false);
  return S_OK;
}

HRESULT AppShell::CreateMainWindow(HINSTANCE instance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = StaticWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(ShellIconResource));
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kWindowClass;
  // A second shell in the same process finds the class already there.
  RegisterClass(&windowClass);
  windowedStyle = kWindowedStyle;
  RECT bounds{0, 0, static_cast<LONG>(createWidth), static_cast<LONG>(createHeight)};
  AdjustWindowRect(&bounds, windowedStyle, FALSE);
  window = CreateWindowEx(0, kWindowClass, title, windowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, instance, nullptr);
  return window != nullptr ? S_OK : E_FAIL;
}

// Everything of the start after the window exists.
HRESULT AppShell::StartDevice() {
  windowedStyle = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
  GetWindowRect(window, &windowBounds);
  GetClientRect(window, &clientBounds);
  HRESULT result = PickStartupMode();
  if (FAILED(result)) return result;
  FrameClock(ClockStart);
  result = InitOnce();
  if (FAILED(result)) return result;
  return OpenDevice();
}

void AppShell::SetPaused(bool pause) {
  PauseCount += pause ? 1 : -1;
  active = PauseCount == 0;
  // The first frame after a pause sees only the time since it ended.
  if (pause && PauseCount == 1) FrameClock(ClockStop);
  if (PauseCount == 0) FrameClock(ClockStart);
}

HRESULT AppShell::ReportError(HRESULT code, ErrorKind kind) {
  if (FatalErrorShown) return code;
  char text[kErrorTextBytes];
  CopyBounded(text, ShellErrorText(code), sizeof text);
  AppendBounded(text, sizeof text, ErrorKindSuffix(kind));
  if (kind == ErrorFatal) {
    // Set first: the box and the close it leads to may report again.
    FatalErrorShown = true;
    MessageBox(nullptr, text, title, MB_ICONERROR);
    SendClose();
  } else {
    MessageBox(nullptr, text, title, MB_ICONWARNING);
  }
  return code;
}

void AppShell::SendClose() {
  if (window != nullptr) SendMessage(window, WM_CLOSE, 0, 0);
}

LRESULT AppShell::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ShellInstance == nullptr) return DefWindowProc(window, message, wParam, lParam);
  return ShellInstance->HandleMessage(window, message, wParam, lParam);
}

bool AppShell::StaticAcceptDevice(const D3DCAPS9& caps, VertexProcessingKind kind, D3DFORMAT backBufferFormat) {
  return ShellInstance != nullptr &&
         SUCCEEDED(ShellInstance->AcceptDevice(caps, BehaviorFlagsFor(kind), backBufferFormat));
}
