// Prints the wall-clock time of the first presented frame, once.
#include "first_present.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace d3d9 {

void NoteFramePresented() {
  static bool printed = std::getenv("KARNOBY_PRINT_FIRST_PRESENT") == nullptr;
  if (printed) return;
  printed = true;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first frame presented at %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
}

}  // namespace d3d9
