// Prints how long building the course and looking up ground heights take.
#include <chrono>
#include <cstdio>

#include "play/course_builder.h"
#include "play/course_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BenchmarkBuild(CourseGrid& grid) {
  constexpr int builds = 20;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < builds; ++i) {
    BuildCourse(grid);
  }
  std::printf("build course: %.3f ms per build (%d builds)\n", MillisecondsSince(start) / builds, builds);
}

void BenchmarkGroundHeight(const CourseGrid& grid) {
  constexpr int calls = 10'000'000;
  float sum = 0.0f;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) {
    // Points spread over the whole width and a long stretch of the course.
    const float x = static_cast<float>(i % 2001) * 0.1f - 100.0f;
    const float z = -static_cast<float>(i % 499'979) * 0.1f;
    sum += grid.GroundHeight(x, z);
  }
  const double elapsed = MillisecondsSince(start);
  std::printf("ground height: %.2f ns per call (%d calls, checksum %g)\n", elapsed * 1.0e6 / calls, calls,
              static_cast<double>(sum));
}

}  // namespace

int main() {
  CourseGrid grid;
  BenchmarkBuild(grid);
  BenchmarkGroundHeight(grid);
  return 0;
}
