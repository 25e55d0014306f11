// The message queue on a real window: order, re-entrant sends, paints, the
// close box and WM_QUIT ending the loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_window_bridge.h"
#include "window_fixture.h"

namespace {

// Stands in for the window system by queuing an SDL window event addressed to the window behind
// the handle.
void PushWindowEvent(HWND window, Uint8 kind) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(SdlWindowFromHwnd(window));
  event.window.event = kind;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST(MessageQueueTest, PostedMessagesComeInOrderAndQuitEndsGetMessage) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  // Messages from creating the window are cleared out, so the next GetMessage must return the
  // first one posted here.
  fixture.Drain();
  PostMessage(window, WM_USER + 1, 11, 0);
  // Posted to no window, it still takes its turn in the queue and comes out with a null handle.
  PostMessage(nullptr, WM_USER + 2, 22, 0);
  PostQuitMessage(3);

  MSG message;
  ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, WM_USER + 1);
  EXPECT_EQ(message.hwnd, window);
  ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, WM_USER + 2);
  EXPECT_EQ(message.hwnd, nullptr);
  EXPECT_EQ(GetMessage(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  // WM_QUIT is delivered once; after it the queue is empty and not stuck on quitting.
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueueTest, PeekWithoutRemovingLeavesTheMessageAndFiltersApply) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  fixture.Drain();
  PostMessage(window, WM_USER + 1, 0, 0);
  PostMessage(window, WM_USER + 5, 0, 0);

  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_USER + 1);
  // The filter's lower and upper limits are equal, so it picks the second message from behind the
  // first, which keeps its place for the next call.
  ASSERT_TRUE(PeekMessage(&message, window, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 5);
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueueTest, SendMessageRunsTheProcedureAtOnceAndReenters) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  // The inner send finishes before the sum is made, so the outer result is 10 + 5 = 15.
  fixture.handlers[WM_USER] = [](HWND self, WPARAM, LPARAM) { return 10 + SendMessage(self, WM_USER + 1, 0, 0); };
  fixture.handlers[WM_USER + 1] = [&fixture](HWND, WPARAM, LPARAM) {
    // Still inside the outer call: its entry is the last but one.
    EXPECT_EQ(fixture.log[fixture.log.size() - 2].message, WM_USER);
    return LRESULT{5};
  };
  fixture.log.clear();
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 15);
  EXPECT_EQ(fixture.Kinds({WM_USER, WM_USER + 1}), (std::vector<UINT>{WM_USER, WM_USER + 1}));

  // A message sent while one is being dispatched is handled before the
  // dispatch returns, ahead of anything queued.
  fixture.log.clear();
  PostMessage(window, WM_USER, 0, 0);
  PostMessage(window, WM_USER + 2, 0, 0);
  fixture.Drain();
  // WM_USER + 2 was queued before WM_USER was dispatched, yet it comes last, because the nested
  // send does not go through the queue.
  EXPECT_EQ(fixture.Kinds({WM_USER, WM_USER + 1, WM_USER + 2}),
            (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}));
}

TEST(MessageQueueTest, PaintRepeatsUntilValidated) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  fixture.handlers[WM_PAINT] = [](HWND, WPARAM, LPARAM) { return LRESULT{0}; };  // paints nothing, validates nothing
  MSG message;
  for (int turn = 0; turn < 2; ++turn) {
    // Removing a paint message does not clear the need to paint; as the handler validates nothing,
    // the second turn must find another one.
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_EQ(message.message, WM_PAINT);
    DispatchMessage(&message);
  }
  // Without the handler the default procedure takes the message and validates the window, which
  // ends the repeats.
  fixture.handlers.erase(WM_PAINT);
  fixture.Drain();
  EXPECT_FALSE(PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  // A null rectangle marks the whole client area for painting again.
  InvalidateRect(window, nullptr, FALSE);
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
}

TEST(MessageQueueTest, CloseBoxBecomesSysCommandThenClose) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  fixture.Drain();
  // The game handles WM_CLOSE itself: its 0 keeps the window.
  fixture.handlers[WM_CLOSE] = [](HWND, WPARAM, LPARAM) { return LRESULT{0}; };
  // The event turns into WM_SYSCOMMAND with SC_CLOSE, and its default handling sends WM_CLOSE, so
  // one click must leave one of each.
  PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
  fixture.Drain();
  const auto commands = fixture.Only({WM_SYSCOMMAND});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, SC_CLOSE);
  EXPECT_EQ(fixture.Kinds({WM_CLOSE}).size(), 1u);
  EXPECT_TRUE(IsWindow(window));

  // With the handler gone, WM_CLOSE falls to the default procedure, which destroys the window.
  fixture.handlers.erase(WM_CLOSE);
  PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
  fixture.Drain();
  EXPECT_FALSE(IsWindow(window));
}

TEST(MessageQueueTest, ClosingSequenceEndsAMessageLoopWithExitCodeZero) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  fixture.handlers[WM_CLOSE] = [](HWND self, WPARAM, LPARAM) {
    // WM_DESTROY is sent from inside this call, so it is logged after WM_CLOSE and before the quit
    // message is posted.
    DestroyWindow(self);
    PostQuitMessage(0);
    return LRESULT{0};
  };
  PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
  MSG message;
  // GetMessage can also return -1 for an error. Comparing with TRUE ends the loop in that case
  // too, and the check below tells it apart from a proper quit.
  BOOL result;
  while ((result = GetMessage(&message, nullptr, 0, 0)) == TRUE) DispatchMessage(&message);
  EXPECT_EQ(result, FALSE);
  // WM_QUIT carries the exit code given to PostQuitMessage.
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(fixture.Kinds({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

}  // namespace
