// The frame clock's commands over counter or millisecond readings.
#include "shell/frame_clock.h"

// Answers each command from one reading taken at its start: the frozen stop time while a stop
// holds, otherwise a live one. A start bypasses the freeze, so the time spent stopped never enters
// a delta. The first command fixes the source, and LiveReading fills just the field that
// SecondsBetween then subtracts.
double FrameClockState::Run(ClockCommand command) {
  if (!asked) {
    asked = true;
    LARGE_INTEGER answer{};
    counterAvailable = source.queryFrequency(&answer) != FALSE && answer.QuadPart > 0;
    frequency = answer.QuadPart;
  }
  const Reading now = stopTimeSet && command != ClockStart ? stopTime : LiveReading();
  switch (command) {
    case ClockStart:
      stopTimeSet = false;
      lastReading = now;
      stopped = false;
      return 0.0;
    case ClockStop:
      if (!stopped) {
        // Moving lastReading to the same instant makes a delta while stopped come out as 0.
        stopTime = lastReading = now;
        stopTimeSet = true;
        stopped = true;
      }
      return 0.0;
    case ClockDelta: {
      const double elapsed = SecondsBetween(lastReading, now);
      lastReading = now;
      return elapsed;
    }
  }
  return 0.0;
}

FrameClockState::Reading FrameClockState::LiveReading() const {
  Reading reading;
  if (counterAvailable) {
    LARGE_INTEGER count{};
    source.queryCounter(&count);
    reading.ticks = count.QuadPart;
  } else {
    reading.seconds = source.milliseconds() * 0.001;
  }
  return reading;
}

double FrameClockState::SecondsBetween(const Reading& from, const Reading& to) const {
  // Ticks are subtracted as integers before conversion, which keeps large counter values exact;
  // 5,000 ticks at 10,000 per second give 0.5.
  if (counterAvailable) return static_cast<double>(to.ticks - from.ticks) / static_cast<double>(frequency);
  return to.seconds - from.seconds;
}

double FrameClock(ClockCommand command) {
  static FrameClockState clock(ClockSource{QueryPerformanceFrequency, QueryPerformanceCounter, timeGetTime});
  return clock.Run(command);
}
