// Made before a shell or game application, it starts that object from a
// fresh process state: no pause and no fatal box yet, as in a new program.
#pragma once

#include "shell/app_shell.h"

namespace karnoby_test {

struct FreshProcessState {
  FreshProcessState() {
    PauseCount = 0;
    FatalErrorShown = false;
  }
};

}  // namespace karnoby_test
