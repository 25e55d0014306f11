// The display-settings dialog is not part of the program yet: answer as a
// dialog that cannot be created does, so that the caller keeps its settings.
#include "shell/settings_dialog_entry.h"

#include <cstdio>

INT_PTR RunDisplaySettingsDialog(HWND, DeviceCatalog*, VideoSettings*) {
  std::fprintf(stderr, "The display-settings dialog is not available.\n");
  return -1;
}
