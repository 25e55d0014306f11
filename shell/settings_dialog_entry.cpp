// The shell's way into the display-settings dialog: the dialog lives on this
// stack for one run and hands its settings back only after OK.
#include "shell/settings_dialog_entry.h"

#include "shell/settings_dialog.h"

INT_PTR RunDisplaySettingsDialog(HWND parent, DeviceCatalog* catalog, VideoSettings* settings) {
  DisplaySettingsDialog dialog(catalog, settings);
  const int result = dialog.RunModal(parent);
  if (result == IDOK) dialog.CopyOutSettings(settings);
  return result;
}
