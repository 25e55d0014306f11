// The program entry: one game application for the whole run. A start that
// fails has shown its box already and ends the program quietly.
#include <windows.h>

#include "game/game_application.h"

int main() {
  GameApplication application;
  InitCommonControls();
  if (FAILED(application.Start(GetModuleHandle(nullptr)))) return 0;
  return application.RunMessageLoop();
}
