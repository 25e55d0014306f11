// Start-up of the user interface before the first window: SDL's video is
// started here and kept for the whole run, so the first window, message
// box or dialog does not pay for it and a missing display shows at once.
#include "user_local.h"

void InitCommonControls() {
  static const bool started = AcquireSdlVideo();
  (void)started;
}
