// Real SDL windows behind HWND: creation, sizes, styles and closing.
#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_window_bridge.h"
#include "window_fixture.h"

namespace {

// Creates windows through WindowFixture and checks them from both sides, with Win32 calls on the
// HWND and SDL calls on the window behind it. Each test holds its own fixture as a local variable,
// so the log starts with that test's window and leftover windows are destroyed when the test ends.
// The tests read the log without pumping, because the messages they look for are sent directly and
// not queued.
SIZE ClientSizeOf(HWND window) {
  RECT client{};
  EXPECT_TRUE(GetClientRect(window, &client));
  return {client.right - client.left, client.bottom - client.top};
}

TEST(WindowTest, AdjustedWindowHasTheAskedClientSizeAndAnOpenGlSdlWindow) {
  WindowFixture fixture;
  HWND window = fixture.Create(640, 480);
  ASSERT_NE(window, nullptr);
  const SIZE client = ClientSizeOf(window);
  EXPECT_EQ(client.cx, 640);
  EXPECT_EQ(client.cy, 480);

  SDL_Window* sdlWindow = SdlWindowFromHwnd(window);
  ASSERT_NE(sdlWindow, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL, 0u);
  // The mapping must work both ways and lead back to the same handle.
  EXPECT_EQ(HwndFromSdlWindow(sdlWindow), window);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdlWindow, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);

  RECT outer{};
  ASSERT_TRUE(GetWindowRect(window, &outer));
  // Rebuilds the outer size from the client size and style. Only differences are compared, as the
  // window was placed at a default position and this rectangle starts at 0,0.
  RECT expected{0, 0, 640, 480};
  AdjustWindowRect(&expected, WindowFixture::kWindowedStyle, FALSE);
  EXPECT_EQ(outer.right - outer.left, expected.right - expected.left);
  EXPECT_EQ(outer.bottom - outer.top, expected.bottom - expected.top);
}

TEST(WindowTest, CreationSendsCreateThenSizeAndShowsTheWindow) {
  WindowFixture fixture;
  HWND window = fixture.Create(320, 200);
  ASSERT_NE(window, nullptr);
  const auto kinds = fixture.Kinds({WM_CREATE, WM_SIZE, WM_SHOWWINDOW});
  // Comparing the whole list also proves that each of the three was sent exactly once.
  ASSERT_EQ(kinds, (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_SHOWWINDOW}));
  const RecordedMessage size = fixture.Only({WM_SIZE}).front();
  EXPECT_EQ(size.wParam, SIZE_RESTORED);
  EXPECT_EQ(LOWORD(size.lParam), 320);
  EXPECT_EQ(HIWORD(size.lParam), 200);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)), WindowFixture::kWindowedStyle);
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST(WindowTest, UnknownClassAndDeadHandlesAreRefused) {
  WindowFixture fixture;
  // The fixture has registered only its own class name, so this one can't be found.
  EXPECT_EQ(CreateWindowEx(0, "No Such Class", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  HWND window = fixture.Create();
  // From here on the handle is stale: a second destroy, a size query, a message and the SDL lookup
  // must each fail quietly with FALSE, 0 or null.
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(DestroyWindow(window));
  RECT rect{};
  EXPECT_FALSE(GetClientRect(window, &rect));
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
  EXPECT_EQ(SdlWindowFromHwnd(window), nullptr);
}

TEST(WindowTest, DefaultCloseDestroysTheWindow) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  // No handler is set for WM_CLOSE, so it falls to DefWindowProc, which destroys the window before
  // SendMessage returns.
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(fixture.Kinds({WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

}  // namespace
