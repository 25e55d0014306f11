// The frame clock's commands, over a counter and a millisecond timer that
// the test moves by hand.
#include <gtest/gtest.h>

#include "shell/frame_clock.h"

namespace {

// The hand-moved time behind the fake source.
struct FakeTime {
  static inline bool counterWorks = true;
  static inline int frequencyQueries = 0;
  // SetUp resets neither this count nor the milliseconds, so both carry on from test to test and
  // the tests compare differences, not absolute times.
  static inline LONGLONG ticks = 1000;  // at 1000 ticks per second
  static inline DWORD milliseconds = 5000;

  static BOOL Frequency(LARGE_INTEGER* frequency) {
    ++frequencyQueries;
    frequency->QuadPart = counterWorks ? 1000 : 0;
    return counterWorks ? TRUE : FALSE;
  }
  static BOOL Counter(LARGE_INTEGER* count) {
    count->QuadPart = ticks;
    return TRUE;
  }
  static DWORD Milliseconds() { return milliseconds; }

  // Both timers move by the same whole number, cut towards zero: 0.016 seconds adds 16 to each,
  // while 0.0005 would add nothing.
  static void Advance(double seconds) {
    ticks += static_cast<LONGLONG>(seconds * 1000);
    milliseconds += static_cast<DWORD>(seconds * 1000);
  }
};

// Runs each test twice: with true the fake counter reports a frequency, with false that query
// fails and the clock has to measure with the millisecond timer.
class FrameClockTest : public ::testing::TestWithParam<bool> {
 protected:
  // The clock member is already built when SetUp runs, so the clock has to ask for the frequency
  // inside Run for these values to take effect and the query to be counted.
  void SetUp() override {
    FakeTime::counterWorks = GetParam();
    FakeTime::frequencyQueries = 0;
  }

  FrameClockState clock{ClockSource{FakeTime::Frequency, FakeTime::Counter, FakeTime::Milliseconds}};
};

TEST_P(FrameClockTest, DeltaMeasuresFromTheLastDeltaOrStart) {
  EXPECT_EQ(clock.Run(ClockStart), 0.0);
  FakeTime::Advance(0.5);
  EXPECT_DOUBLE_EQ(clock.Run(ClockDelta), 0.5);
  FakeTime::Advance(0.016);
  EXPECT_DOUBLE_EQ(clock.Run(ClockDelta), 0.016);
  EXPECT_EQ(clock.Run(ClockDelta), 0.0);
}

TEST_P(FrameClockTest, StoppedClockReportsNoTimeAndRestartCountsFromTheStart) {
  clock.Run(ClockStart);
  FakeTime::Advance(1.0);
  EXPECT_EQ(clock.Run(ClockStop), 0.0);
  FakeTime::Advance(2.0);
  EXPECT_EQ(clock.Run(ClockDelta), 0.0);
  EXPECT_EQ(clock.Run(ClockStop), 0.0);  // already stopped: nothing changes
  FakeTime::Advance(3.0);
  EXPECT_EQ(clock.Run(ClockDelta), 0.0);
  clock.Run(ClockStart);
  FakeTime::Advance(0.25);
  // Only the time since the restart counts: 0.25, not the 5.25 seconds since the stop.
  EXPECT_DOUBLE_EQ(clock.Run(ClockDelta), 0.25);
}

TEST_P(FrameClockTest, AsksForTheFrequencyOnlyOnce) {
  for (int i = 0; i < 3; ++i) clock.Run(ClockDelta);
  EXPECT_EQ(FakeTime::frequencyQueries, 1);
}

INSTANTIATE_TEST_SUITE_P(CounterOrMillisecondTimer, FrameClockTest, ::testing::Bool());

TEST(FrameClock, TheProcessClockRunsOnThePlatformTimers) {
  EXPECT_EQ(FrameClock(ClockStart), 0.0);
  EXPECT_GE(FrameClock(ClockDelta), 0.0);
  FrameClock(ClockStop);
  EXPECT_EQ(FrameClock(ClockDelta), 0.0);
}

}  // namespace
