// Plays a run on a real device with the generated media, 60 displayed frames
// a second, and prints the frames per second and the CPU time per frame of
// the logic steps and of the draw. Run it under a display (xvfb-run).
#include <cstdio>
#include <ctime>

#include <chrono>

#include "tests/play_view/play_run.h"

namespace {

using play_view_test::PlayRun;

constexpr int Frames = 3600;  // a minute of play

// The process clock counts the rasteriser's threads too; the thread clock
// only the game's own thread.
double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct CpuTime {
  double process;
  double thread;
};

CpuTime Now() { return {CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), CpuSeconds(CLOCK_THREAD_CPUTIME_ID)}; }

// A player who keeps running down the middle, jumps over what stands in the
// way and keeps striking and firing.
void ScriptInput(InputState& input, int frame) {
  input.upDown = 1;
  input.leftRight = 0;
  input.jump = frame % 40 < 3 ? 1 : 0;
  input.shot = frame % 100 < 80 ? 1 : 0;  // a strike, then volleys once its half second is over
}

}  // namespace

int main() {
  PlayRun run;
  if (const std::string problem = run.Problem(); !problem.empty()) {
    std::printf("play view benchmark: %s\n", problem.c_str());
    return 0;
  }
  run.LoadMedia();
  run.StartRun();
  CpuTime update{0.0, 0.0};
  CpuTime draw{0.0, 0.0};
  int frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (; frames < Frames && run.scene->GetPlayState() != PlayStateOver; ++frames) {
    ScriptInput(run.input, frames);
    const CpuTime beforeUpdate = Now();
    run.StepsForFrame();
    const CpuTime beforeDraw = Now();
    run.DrawFrame();
    run.Device()->Present(nullptr, nullptr, nullptr, nullptr);
    const CpuTime afterDraw = Now();
    update.process += beforeDraw.process - beforeUpdate.process;
    update.thread += beforeDraw.thread - beforeUpdate.thread;
    draw.process += afterDraw.process - beforeDraw.process;
    draw.thread += afterDraw.thread - beforeDraw.thread;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("play view benchmark: %d frames (distance %.0f, score %u) in %.2f s\n", frames, run.scene->distance,
              run.scene->score, wall);
  std::printf("  frames per second  %8.1f\n", frames / wall);
  std::printf("  CPU per frame, ms    all threads   game thread\n");
  std::printf("  update           %12.3f  %12.3f\n", 1000.0 * update.process / frames, 1000.0 * update.thread / frames);
  std::printf("  draw and present %12.3f  %12.3f\n", 1000.0 * draw.process / frames, 1000.0 * draw.thread / frames);
  return 0;
}
