// Resizing, minimising, maximising and restoring a real window, and the
// two styles the game switches between.
#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_window_bridge.h"
#include "window_fixture.h"

namespace {

// Drives one real window through SetWindowPos, ShowWindow, style changes and pushed SDL events,
// and checks the messages that follow. SetUp creates the window, drains the messages of its
// creation and only then installs a WM_SIZE handler, so reports_ starts empty. The handler stores
// each message with the client rectangle read at that moment, and ExpectReport compares the two.
// PushWindowEvent plays the part of the window manager.
struct SizeReport {
  WPARAM type;
  LONG width;
  LONG height;
  RECT clientDuringMessage;
};

class WindowSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = fixture_.Create(640, 480);
    ASSERT_NE(window_, nullptr);
    fixture_.Drain();
    fixture_.handlers[WM_SIZE] = [this](HWND self, WPARAM type, LPARAM size) {
      RECT client{};
      GetClientRect(self, &client);
      // WM_SIZE packs the client width in the low word of lParam and the height in the high word.
      reports_.push_back({type, LOWORD(size), HIWORD(size), client});
      return DefWindowProc(self, WM_SIZE, type, size);
    };
  }

  // Queues the event under the window's SDL id and pumps at once, so its messages have been
  // handled on return. SDL_PushEvent gives 1 when the event was queued and 0 when a filter dropped
  // it.
  void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(SdlWindowFromHwnd(window_));
    event.window.event = kind;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    fixture_.Drain();
  }

  void ExpectReport(size_t index, WPARAM type, LONG width, LONG height) {
    // Guards the index below. A failed ASSERT leaves only this helper, so tests check the number
    // of reports themselves first.
    ASSERT_LT(index, reports_.size());
    const SizeReport& report = reports_[index];
    EXPECT_EQ(report.type, type);
    EXPECT_EQ(report.width, width);
    EXPECT_EQ(report.height, height);
    // The new size is in force when WM_SIZE arrives.
    EXPECT_EQ(report.clientDuringMessage.right, width);
    EXPECT_EQ(report.clientDuringMessage.bottom, height);
  }

  // Declared before reports_, so it is destroyed after it. That order works because the fixture's
  // destructor clears the handlers, which write to reports_, before it destroys the window.
  WindowFixture fixture_;
  HWND window_ = nullptr;
  std::vector<SizeReport> reports_;
};

TEST_F(WindowSizeTest, SetWindowPosMovesAndResizesTheRealWindow) {
  // A client area of 900 - 100 = 800 by 650 - 50 = 600; AdjustWindowRect then widens the rectangle
  // to the outer bounds that SetWindowPos takes.
  RECT wanted{100, 50, 900, 650};
  AdjustWindowRect(&wanted, WindowFixture::kWindowedStyle, FALSE);
  ASSERT_TRUE(SetWindowPos(window_, HWND_NOTOPMOST, wanted.left, wanted.top, wanted.right - wanted.left,
                           wanted.bottom - wanted.top, SWP_SHOWWINDOW));
  ASSERT_EQ(reports_.size(), 1u);
  ExpectReport(0, SIZE_RESTORED, 800, 600);
  RECT outer{};
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, wanted.left);
  EXPECT_EQ(outer.top, wanted.top);
  EXPECT_EQ(outer.right, wanted.right);
  EXPECT_EQ(outer.bottom, wanted.bottom);
  int width = 0;
  int height = 0;
  // SDL counts the client area without the frame, so it must agree with the WM_SIZE report and not
  // with outer.
  SDL_GetWindowSize(SdlWindowFromHwnd(window_), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
}

TEST_F(WindowSizeTest, MinimiseAndRestoreByCallOrByTheWindowManager) {
  struct Case {
    const char* how;
    bool bySdlEvent;
  };
  for (const Case& each : {Case{"ShowWindow", false}, Case{"SDL events", true}}) {
    SCOPED_TRACE(each.how);
    // Each pass expects exactly two reports, so those of the pass before must go.
    reports_.clear();
    if (each.bySdlEvent) {
      PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    } else {
      ShowWindow(window_, SW_MINIMIZE);
    }
    EXPECT_TRUE(IsIconic(window_));
    // The minimised state must show in the style bits as well as in IsIconic.
    EXPECT_NE(static_cast<DWORD>(GetWindowLong(window_, GWL_STYLE)) & WS_MINIMIZE, 0u);
    if (each.bySdlEvent) {
      PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    } else {
      ShowWindow(window_, SW_RESTORE);
    }
    EXPECT_FALSE(IsIconic(window_));
    ASSERT_EQ(reports_.size(), 2u);
    // A minimised window reports 0 by 0, and its client rectangle is empty too; restoring brings
    // back the size from SetUp.
    ExpectReport(0, SIZE_MINIMIZED, 0, 0);
    ExpectReport(1, SIZE_RESTORED, 640, 480);
  }
}

TEST_F(WindowSizeTest, MaximiseAndRestoreReportTheirSizeTypes) {
  ShowWindow(window_, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(window_));
  ShowWindow(window_, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(window_));
  ASSERT_EQ(reports_.size(), 2u);
  // Only the types are compared, since the maximised size depends on the display.
  EXPECT_EQ(reports_[0].type, SIZE_MAXIMIZED);
  EXPECT_EQ(reports_[1].type, SIZE_RESTORED);
  // Asking again for the state the window is in sends nothing.
  ShowWindow(window_, SW_RESTORE);
  EXPECT_EQ(reports_.size(), 2u);
}

TEST_F(WindowSizeTest, StylesTakeEffectOnTheRealWindow) {
  SDL_Window* sdlWindow = SdlWindowFromHwnd(window_);
  EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS, 0u);

  SetWindowLong(window_, GWL_STYLE, static_cast<LONG>(WindowFixture::kFullscreenStyle));
  // The style must read back bit for bit, while the SDL flag shows that the real window changed
  // with it.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window_, GWL_STYLE)), WindowFixture::kFullscreenStyle);
  EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS, 0u);
  RECT outer{};
  RECT client{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  // A client rectangle starts at 0,0, so its right and bottom are its width and height.
  EXPECT_EQ(outer.right - outer.left, client.right);  // a popup has no frame
  EXPECT_EQ(outer.bottom - outer.top, client.bottom);

  SetWindowLong(window_, GWL_STYLE, static_cast<LONG>(WindowFixture::kWindowedStyle));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window_, GWL_STYLE)), WindowFixture::kWindowedStyle);
  EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(WindowSizeTest, AMoveNobodyAskedForIsBracketedAsTheUsersMove) {
  SDL_SetWindowPosition(SdlWindowFromHwnd(window_), 30, 40);  // as the window manager would
  // Clears the log after the move and before the event, so that only messages caused by the event
  // are compared.
  fixture_.log.clear();
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);
  EXPECT_EQ(fixture_.Kinds({WM_ENTERSIZEMOVE, WM_MOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVE, WM_EXITSIZEMOVE}));
  POINT origin{0, 0};
  // Maps the client's corner to the screen, because SDL positions a window by its client area and
  // not by its frame.
  ClientToScreen(window_, &origin);
  EXPECT_EQ(origin.x, 30);
  EXPECT_EQ(origin.y, 40);

  // The same position reported again is no move at all.
  fixture_.log.clear();
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);
  EXPECT_TRUE(fixture_.Kinds({WM_ENTERSIZEMOVE, WM_MOVE}).empty());
}

TEST_F(WindowSizeTest, ResizeHookHearsOfEverySizeBeforeWmSize) {
  // The sizes start at -1, which no window has, so they show whether the hook ran. reportsBefore
  // can't show it, as it starts at the 0 that is expected.
  struct Heard {
    int width = -1;
    int height = -1;
    size_t reportsBefore = 0;
    std::vector<SizeReport>* reports = nullptr;
  } heard;
  heard.reports = &reports_;
  // The hook is a plain function with a context pointer, so the lambda captures nothing and
  // reaches heard through context.
  SetWindowResizeHook(
      window_,
      [](HWND, int width, int height, void* context) {
        auto* self = static_cast<Heard*>(context);
        self->width = width;
        self->height = height;
        self->reportsBefore = self->reports->size();
      },
      &heard);
  // The two flags make the call ignore the position 0,0 and the null window to insert after; only
  // the size changes.
  SetWindowPos(window_, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_EQ(heard.width, client.right);
  EXPECT_EQ(heard.height, client.bottom);
  EXPECT_LT(client.right, 400);  // the 400 included the frame
  // No report existed when the hook ran and one exists now, which proves the hook came before
  // WM_SIZE.
  EXPECT_EQ(heard.reportsBefore, 0u);
  EXPECT_EQ(reports_.size(), 1u);
}

}  // namespace
