// The built program run as a child process in a folder of its own, which
// the test can freeze and thaw so that screenshots never race the game.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game_app_test {

class GameProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts the program in folder with these variables added to the test's
  // environment; its output goes to "program.log" there.
  GameProcess(const std::filesystem::path& program, const std::filesystem::path& folder,
              const Environment& environment = {});
  // Kills a program that is still running.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid > 0; }
  // Lets the program run for about that many milliseconds, then stops it;
  // false once it has ended.
  bool RunFor(int milliseconds);
  void Continue();
  // The exit code once the program has ended by itself within the time; none
  // when it was still running (it is then killed) or ended by a signal.
  std::optional<int> WaitForExit(int seconds);
  bool Running() const { return pid > 0 && !ended; }

 private:
  bool Reap(int options);
  pid_t pid = -1;
  bool ended = false;
  int status = 0;
};

// An X server of its own for the test, screen-sized as the game's full
// screen so that the window, the drawable and the screen agree; DISPLAY
// points at it (for the program, xwd and xdotool) while it lives.
class VirtualDisplay {
 public:
  VirtualDisplay(unsigned width, unsigned height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Ready() const { return ready; }

 private:
  pid_t server = -1;
  int reportPipe = -1;  // the server's display number comes through it
  bool ready = false;
  std::string previousDisplay;
};

// A real window manager (openbox) on the test's display while it lives.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // It has announced itself and manages the windows mapped from now on.
  bool Ready() const { return ready; }

 private:
  pid_t process = -1;
  bool ready = false;
};

// Runs a shell command on the test's display; its exit status.
int RunCommand(const std::string& command);

}  // namespace game_app_test
