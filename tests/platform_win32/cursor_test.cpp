// The pointer over a real window: coordinates, hiding and confinement.
#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl_window_bridge.h"
#include "window_fixture.h"

namespace {

TEST(CursorTest, ScreenAndClientCoordinatesConvertBothWays) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  int x = 0;
  int y = 0;
  // SDL gives the screen position of the client area's corner, so client point (12, 34) lies at
  // exactly that offset from it.
  SDL_GetWindowPosition(SdlWindowFromHwnd(window), &x, &y);
  POINT point{x + 12, y + 34};
  ASSERT_TRUE(ScreenToClient(window, &point));
  EXPECT_EQ(point.x, 12);
  EXPECT_EQ(point.y, 34);
  ASSERT_TRUE(ClientToScreen(window, &point));
  EXPECT_EQ(point.x, x + 12);
  EXPECT_EQ(point.y, y + 34);
}

TEST(CursorTest, CursorPositionFollowsThePointer) {
  WindowFixture fixture;
  fixture.Create();
  ASSERT_TRUE(SetCursorPos(200, 150));
  // The pointer's move comes back as an event, so the queue is drained before the position is
  // read.
  fixture.Drain();
  POINT point{};
  ASSERT_TRUE(GetCursorPos(&point));
  EXPECT_EQ(point.x, 200);
  EXPECT_EQ(point.y, 150);
}

TEST(CursorTest, NullCursorHidesThePointerAndTheArrowShowsIt) {
  WindowFixture fixture;
  fixture.Create();
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
  SetCursor(nullptr);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // SetCursor returns the cursor it replaces, which is null because the pointer was hidden just
  // before.
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(CursorTest, ClipConfinesThePointerToTheWindowAndNullFreesIt) {
  WindowFixture fixture;
  HWND window = fixture.Create();
  RECT bounds{};
  // These bounds are in screen coordinates and include any frame. GetClipCursor gives them back as
  // set, while SDL's own rectangle is relative to the window and covers just the client area.
  GetWindowRect(window, &bounds);
  ASSERT_TRUE(ClipCursor(&bounds));
  RECT clip{};
  ASSERT_TRUE(GetClipCursor(&clip));
  EXPECT_EQ(clip.left, bounds.left);
  EXPECT_EQ(clip.bottom, bounds.bottom);
  const SDL_Rect* area = SDL_GetWindowMouseRect(SdlWindowFromHwnd(window));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->w, 640);  // the part of the rectangle over the client area
  EXPECT_EQ(area->h, 480);

  // SDL reports a null rectangle when the pointer is not confined, so null here means the limit is
  // gone and not merely widened.
  ASSERT_TRUE(ClipCursor(nullptr));
  EXPECT_EQ(SDL_GetWindowMouseRect(SdlWindowFromHwnd(window)), nullptr);
}

TEST(StockObjectTest, BrushesAreDistinctAndOutOfRangeIsNull) {
  EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
  EXPECT_NE(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
  // Numbers below and above the stock range must give null instead of some other object.
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(99), nullptr);
}

}  // namespace
