// Child processes for the end-to-end tests.
#include "tests/game_app/game_process.h"

#include "tests/game_app/x_windows.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace game_app_test {

namespace {

[[noreturn]] void RunChild(const std::filesystem::path& program, const std::filesystem::path& folder,
                           const GameProcess::Environment& environment) {
  // A test that is killed (a time-out) takes the program with it, instead of
  // leaving it held still for good.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (chdir(folder.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  const int log = open("program.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(log);
  }
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

GameProcess::GameProcess(const std::filesystem::path& program, const std::filesystem::path& folder,
                         const Environment& environment) {
  pid = fork();
  if (pid == 0) RunChild(program, folder, environment);
}

GameProcess::~GameProcess() {
  if (!Running()) return;
  kill(pid, SIGKILL);
  Reap(0);
}

bool GameProcess::Reap(int options) {
  int reported = 0;
  if (waitpid(pid, &reported, options) != pid) return false;
  if (WIFEXITED(reported) || WIFSIGNALED(reported)) {
    ended = true;
    status = reported;
  }
  return true;
}

bool GameProcess::RunFor(int milliseconds) {
  if (!Running()) return false;
  kill(pid, SIGCONT);
  usleep(static_cast<useconds_t>(milliseconds) * 1000);
  kill(pid, SIGSTOP);
  // Until the stop has taken hold; an end reported instead is kept.
  Reap(WUNTRACED);
  return Running();
}

void GameProcess::Continue() {
  if (Running()) kill(pid, SIGCONT);
}

std::optional<int> GameProcess::WaitForExit(int seconds) {
  Continue();
  for (int tenth = 0; tenth < seconds * 10 && Running(); ++tenth) {
    if (!Reap(WNOHANG)) usleep(100 * 1000);
  }
  if (Running()) {
    kill(pid, SIGKILL);
    Reap(0);
    return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

VirtualDisplay::VirtualDisplay(unsigned width, unsigned height) {
  if (const char* display = std::getenv("DISPLAY")) previousDisplay = display;
  int reported[2];
  // Only the server gets the pipe; the game and the tools started later do not.
  if (pipe2(reported, O_CLOEXEC) != 0) return;
  server = fork();
  if (server == 0) {
    fcntl(reported[1], F_SETFD, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string descriptor = std::to_string(reported[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(reported[1]);
  reportPipe = reported[0];
  if (server < 0) return;
  // The server writes its number and a line end once it accepts clients, and
  // gives up if nobody is left to read them, so the pipe stays open while it runs.
  std::string display;
  char character = 0;
  while (read(reportPipe, &character, 1) == 1 && character != '\n') display += character;
  if (character != '\n' || display.empty()) return;
  setenv("DISPLAY", (":" + display).c_str(), 1);
  ready = true;
}

VirtualDisplay::~VirtualDisplay() {
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  if (reportPipe >= 0) close(reportPipe);
  if (!previousDisplay.empty()) setenv("DISPLAY", previousDisplay.c_str(), 1);
}

WindowManager::WindowManager() {
  process = fork();
  if (process == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until it has taken the screen, or it has given up.
  for (int tenth = 0; tenth < 300 && process > 0 && !ready; ++tenth) {
    ready = WindowManagerRunning();
    if (!ready && waitpid(process, nullptr, WNOHANG) == process) process = -1;
    if (!ready) usleep(100 * 1000);
  }
}

WindowManager::~WindowManager() {
  if (process <= 0) return;
  kill(process, SIGTERM);
  waitpid(process, nullptr, 0);
}

int RunCommand(const std::string& command) { return std::system(command.c_str()); }

}  // namespace game_app_test
