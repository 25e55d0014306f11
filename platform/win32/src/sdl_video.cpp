// SDL's video subsystem, started by the first window (or stand-in) that
// needs it and stopped by the last.
#include <cstdio>

#include "user_local.h"

namespace {

int videoUsers = 0;

}  // namespace

bool AcquireSdlVideo() {
  if (videoUsers == 0) {
    // Closing the last window must reach the program as WM_CLOSE, not as
    // SDL's own quit request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
      return false;
    }
  }
  ++videoUsers;
  return true;
}

void ReleaseSdlVideo() {
  if (videoUsers == 0) return;
  if (--videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}
