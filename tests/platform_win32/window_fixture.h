// A real window under test: a class whose procedure records every message
// and can be told what to do with some of them.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <windows.h>

struct RecordedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WindowFixture {
 public:
  static constexpr const char* kClassName = "Test Window";
  static constexpr DWORD kWindowedStyle = 0x10CB0000;
  static constexpr DWORD kFullscreenStyle = 0x90080000;

  WindowFixture();
  ~WindowFixture();

  // A visible window whose client area is width by height.
  HWND Create(LONG width = 640, LONG height = 480, DWORD style = kWindowedStyle);
  // Pumps until the queue is empty (every message dispatched).
  void Drain();
  // The same with the shell's accelerator step before each dispatch.
  void DrainWithAccelerators(HWND window, HACCEL table);
  // The identifiers of the WM_COMMANDs recorded, in order.
  std::vector<WORD> CommandIds() const;
  // The recorded messages of these kinds, in order.
  std::vector<RecordedMessage> Only(std::initializer_list<UINT> kinds) const;
  std::vector<UINT> Kinds(std::initializer_list<UINT> kinds) const;

  std::vector<RecordedMessage> log;
  // Handlers run instead of DefWindowProc for their message.
  std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static WindowFixture* current_;
  std::vector<HWND> windows_;
};
