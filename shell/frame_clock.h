// The process-wide clock that measures the time between frames and stands
// still while the shell is paused.
#pragma once

#include <windows.h>

enum ClockCommand : int {
  ClockStart,  // runs again from the live reading; answers 0
  ClockStop,   // freezes at the live reading unless already stopped; answers 0
  ClockDelta,  // seconds since the last delta, start or stop; 0 while stopped
};

// Where readings come from: the high-resolution counter, or the millisecond
// timer when the counter's frequency cannot be had.
struct ClockSource {
  BOOL (*queryFrequency)(LARGE_INTEGER* frequency);
  BOOL (*queryCounter)(LARGE_INTEGER* count);
  DWORD (*milliseconds)();
};

// One clock's state. It asks for the frequency on its first command and
// keeps the answer for the rest of its life. Starts stopped.
class FrameClockState {
 public:
  explicit FrameClockState(const ClockSource& source) : source(source) {}

  double Run(ClockCommand command);

 private:
  // A counter reading in ticks, or a fallback reading in whole seconds.
  struct Reading {
    LONGLONG ticks = 0;
    double seconds = 0.0;
  };

  Reading LiveReading() const;
  double SecondsBetween(const Reading& from, const Reading& to) const;

  ClockSource source;
  bool asked = false;
  bool counterAvailable = false;
  LONGLONG frequency = 0;
  bool stopped = true;
  bool stopTimeSet = false;
  Reading stopTime;
  Reading lastReading;
};

// The process's clock, over the platform's counter and timer.
double FrameClock(ClockCommand command);
