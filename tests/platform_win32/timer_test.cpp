// The performance counter and the millisecond timer run forwards.
#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Timers, CounterIsAvailableAndNeverRunsBackwards) {
  LARGE_INTEGER frequency{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_GT(frequency.QuadPart, 0);
  LARGE_INTEGER previous{};
  ASSERT_TRUE(QueryPerformanceCounter(&previous));
  for (int i = 0; i < 1000; ++i) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    ASSERT_GE(now.QuadPart, previous.QuadPart);
    previous = now;
  }
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

// A sleep lasts at least as long as asked, however busy the machine is.
TEST(Timers, SleepAdvancesBothClocksByAtLeastItsLength) {
  LARGE_INTEGER frequency{}, before{}, after{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  const DWORD millisecondsBefore = timeGetTime();
  Sleep(5);
  QueryPerformanceCounter(&after);
  EXPECT_GE((after.QuadPart - before.QuadPart) * 1000, 5 * frequency.QuadPart);
  EXPECT_GE(timeGetTime() - millisecondsBefore, 4u);  // whole milliseconds may cut one off
}

}  // namespace
