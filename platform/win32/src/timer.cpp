// The monotonic counter, the millisecond timer and sleeping.
#include <time.h>

#include <cerrno>

#include "kernel_local.h"

namespace {

constexpr LONGLONG kNanosecondsPerSecond = 1000000000;

LONGLONG MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<LONGLONG>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// The counter's reading at the first use of the millisecond timer, which counts from there.
LONGLONG TimerStart() {
  static const LONGLONG start = MonotonicNanoseconds();
  return start;
}

}  // namespace

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return kernel::Fail(ERROR_INVALID_PARAMETER);
  frequency->QuadPart = kNanosecondsPerSecond;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return kernel::Fail(ERROR_INVALID_PARAMETER);
  count->QuadPart = MonotonicNanoseconds();
  return TRUE;
}

DWORD timeGetTime() {
  const LONGLONG start = TimerStart();
  return static_cast<DWORD>((MonotonicNanoseconds() - start) / 1000000);
}

void Sleep(DWORD milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
