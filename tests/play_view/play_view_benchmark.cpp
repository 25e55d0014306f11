// Plays a run on a real device with the generated media, 60 displayed frames
// a second, at 640x480 and at 1024x768, and prints for each size: the frames
// per second, the time from one swap to the next (median and 95th
// percentile), the CPU time per frame of the logic steps and of the draw (the
// game's thread, and all threads with the rasteriser's), and the OpenGL calls
// and draws per frame. The calls are counted in a second pass over the same
// run, so that counting does not weigh on the times.
// Run it under a display (xvfb-run); an argument sets the frames per size.
#include <d3d9_gl_counts.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "tests/play_view/play_run.h"

namespace {

using play_view_test::PlayRun;

constexpr int DefaultFrames = 3600;  // a minute of play

// The process clock counts the rasteriser's threads too; the thread clock
// only the game's own thread.
double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct CpuTime {
  double process = 0.0;
  double thread = 0.0;
};

CpuTime Now() { return {CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), CpuSeconds(CLOCK_THREAD_CPUTIME_ID)}; }

void Add(CpuTime* total, const CpuTime& from, const CpuTime& to) {
  total->process += to.process - from.process;
  total->thread += to.thread - from.thread;
}

// A player who keeps running down the middle, jumps over what stands in the
// way and keeps striking and firing.
void ScriptInput(InputState& input, int frame) {
  input.upDown = 1;
  input.leftRight = 0;
  input.jump = frame % 40 < 3 ? 1 : 0;
  input.shot = frame % 100 < 80 ? 1 : 0;  // a strike, then volleys once its half second is over
}

bool Running(const PlayRun& run, int frame, int frames) {
  return frame < frames && run.scene->GetPlayState() != PlayStateOver;
}

struct TimedPass {
  int frames = 0;
  double wall = 0.0;
  CpuTime update;
  CpuTime draw;
  std::vector<double> swapToSwap;  // seconds
};

TimedPass PlayTimed(PlayRun& run, int frames) {
  TimedPass pass;
  run.StartRun();
  const auto start = std::chrono::steady_clock::now();
  auto lastSwap = start;
  for (; Running(run, pass.frames, frames); ++pass.frames) {
    ScriptInput(run.input, pass.frames);
    const CpuTime beforeUpdate = Now();
    run.StepsForFrame();
    const CpuTime beforeDraw = Now();
    run.DrawFrame();
    run.Device()->Present(nullptr, nullptr, nullptr, nullptr);
    const CpuTime afterDraw = Now();
    const auto swap = std::chrono::steady_clock::now();
    Add(&pass.update, beforeUpdate, beforeDraw);
    Add(&pass.draw, beforeDraw, afterDraw);
    pass.swapToSwap.push_back(std::chrono::duration<double>(swap - lastSwap).count());
    lastSwap = swap;
  }
  pass.wall = std::chrono::duration<double>(lastSwap - start).count();
  return pass;
}

// The same run again with every OpenGL call counted.
D3D9GlCallCounts PlayCounted(PlayRun& run, int frames, int* outFrames) {
  run.StartRun();
  D3D9CountGlCalls(true);
  const D3D9GlCallCounts before = D3D9GlCallCountsSoFar();
  int frame = 0;
  for (; Running(run, frame, frames); ++frame) {
    ScriptInput(run.input, frame);
    run.PlayFrame();
    run.Device()->Present(nullptr, nullptr, nullptr, nullptr);
  }
  D3D9CountGlCalls(false);
  const D3D9GlCallCounts after = D3D9GlCallCountsSoFar();
  *outFrames = frame;
  return {after.calls - before.calls, after.draws - before.draws, after.stateCalls - before.stateCalls,
          after.repeatedStateCalls - before.repeatedStateCalls};
}

// The value below which that share of the sorted times lie.
double Percentile(std::vector<double> times, double share) {
  if (times.empty()) return 0.0;
  std::sort(times.begin(), times.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1) + 0.5);
  return times[index];
}

void PrintTimes(const TimedPass& pass) {
  const double frames = pass.frames;
  std::printf("  frames per second  %8.1f\n", frames / pass.wall);
  std::printf("  swap to swap, ms     median %6.2f   95th percentile %6.2f\n", 1000.0 * Percentile(pass.swapToSwap, 0.5),
              1000.0 * Percentile(pass.swapToSwap, 0.95));
  std::printf("  CPU per frame, ms    all threads   game thread\n");
  std::printf("  update           %12.3f  %12.3f\n", 1000.0 * pass.update.process / frames,
              1000.0 * pass.update.thread / frames);
  std::printf("  draw and present %12.3f  %12.3f\n", 1000.0 * pass.draw.process / frames,
              1000.0 * pass.draw.thread / frames);
  std::printf("  whole frame      %12.3f  %12.3f\n", 1000.0 * (pass.update.process + pass.draw.process) / frames,
              1000.0 * (pass.update.thread + pass.draw.thread) / frames);
}

void PrintCounts(const D3D9GlCallCounts& counts, int frames) {
  const auto perFrame = [frames](unsigned long long count) { return static_cast<double>(count) / frames; };
  const double perDraw = counts.draws > 0 ? static_cast<double>(counts.calls) / static_cast<double>(counts.draws) : 0.0;
  const double repeated =
      counts.stateCalls > 0 ? 100.0 * static_cast<double>(counts.repeatedStateCalls) / counts.stateCalls : 0.0;
  std::printf("  OpenGL per frame     calls %8.0f   draws %6.1f   calls per draw %6.1f\n", perFrame(counts.calls),
              perFrame(counts.draws), perDraw);
  std::printf("                       state calls %8.0f, of which %.1f%% set the value already set\n",
              perFrame(counts.stateCalls), repeated);
}

void Measure(UINT width, UINT height, int frames) {
  PlayRun run(width, height);
  if (const std::string problem = run.Problem(); !problem.empty()) {
    std::printf("play view benchmark: %s\n", problem.c_str());
    return;
  }
  run.LoadMedia();
  const TimedPass timed = PlayTimed(run, frames);
  int countedFrames = 0;
  const D3D9GlCallCounts counts = PlayCounted(run, frames, &countedFrames);
  std::printf("play view benchmark at %ux%u: %d frames (distance %.0f, score %u) in %.2f s\n", width, height,
              timed.frames, run.scene->distance, run.scene->score, timed.wall);
  if (timed.frames == 0 || countedFrames == 0) return;
  PrintTimes(timed);
  PrintCounts(counts, countedFrames);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultFrames;
  Measure(640, 480, frames);
  Measure(1024, 768, frames);
  return 0;
}
