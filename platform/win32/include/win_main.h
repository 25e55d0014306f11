// The program entry of the Windows stand-in: include this in the one source
// file that defines WinMain. It hands WinMain the program's module, the
// command line after the program's name, and the default show command.
#pragma once

#include <string>

#include "windows.h"

int main(int argumentCount, char** arguments) {
  std::string commandLine;
  for (int i = 1; i < argumentCount; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += arguments[i];
  }
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
