// The recording window class shared by the window tests.
#include "window_fixture.h"

#include <gtest/gtest.h>

// Registers a window class, records the messages that reach its procedure and pumps the queue for
// the tests. Procedure is static, so it finds its fixture through current_, logs the message, then
// runs the test's handler or DefWindowProc. That single pointer means one fixture may be alive at
// a time. Windows made by Create are remembered and destroyed with the fixture.
WindowFixture* WindowFixture::current_ = nullptr;

WindowFixture::WindowFixture() {
  current_ = this;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &WindowFixture::Procedure;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClassName;
  EXPECT_NE(RegisterClassA(&windowClass), 0);
}

WindowFixture::~WindowFixture() {
  // Goes first so that destroying the windows can't call back into a test's handlers; the messages
  // get default treatment.
  handlers.clear();
  for (HWND window : windows_) {
    // A test may have destroyed its window already, and a failed Create leaves a null in the list.
    if (IsWindow(window)) DestroyWindow(window);
  }
  MSG message;
  // Discards what is still queued without dispatching it, so that the next fixture doesn't receive
  // it.
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Comes after the windows are gone, since a class can't be unregistered while a window uses it.
  UnregisterClass(kClassName, nullptr);
  current_ = nullptr;
}

HWND WindowFixture::Create(LONG width, LONG height, DWORD style) {
  RECT bounds{0, 0, width, height};
  // Grows the rectangle by the frame, which can make left and top negative; the outer size is
  // therefore taken as differences.
  AdjustWindowRect(&bounds, style, FALSE);
  HWND window = CreateWindowEx(0, kClassName, "Window Test", style, CW_USEDEFAULT, CW_USEDEFAULT,
                               bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr, nullptr,
                               nullptr);
  windows_.push_back(window);
  return window;
}

void WindowFixture::Drain() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // WM_QUIT belongs to no window and never reaches Procedure, so it is logged here with a null
      // window.
      log.push_back({nullptr, WM_QUIT, message.wParam, 0});
      continue;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

void WindowFixture::DrainWithAccelerators(HWND window, HACCEL table) {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A translated key has already been sent as a command; dispatching it too would handle it
    // twice.
    if (TranslateAccelerator(window, table, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

std::vector<WORD> WindowFixture::CommandIds() const {
  std::vector<WORD> commands;
  for (const RecordedMessage& entry : Only({WM_COMMAND})) commands.push_back(LOWORD(entry.wParam));
  return commands;
}

std::vector<RecordedMessage> WindowFixture::Only(std::initializer_list<UINT> kinds) const {
  std::vector<RecordedMessage> picked;
  for (const RecordedMessage& entry : log) {
    // The log is the outer loop, so the result keeps the order of arrival whatever the order of
    // kinds.
    for (UINT kind : kinds) {
      if (entry.message == kind) picked.push_back(entry);
    }
  }
  return picked;
}

std::vector<UINT> WindowFixture::Kinds(std::initializer_list<UINT> kinds) const {
  std::vector<UINT> picked;
  for (const RecordedMessage& entry : Only(kinds)) picked.push_back(entry.message);
  return picked;
}

LRESULT WindowFixture::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowFixture* self = current_;
  if (self == nullptr) return DefWindowProc(window, message, wParam, lParam);
  // Logged before the handler runs, so messages that the handler itself sends appear after this
  // one.
  self->log.push_back({window, message, wParam, lParam});
  auto handler = self->handlers.find(message);
  if (handler != self->handlers.end()) return handler->second(window, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}
