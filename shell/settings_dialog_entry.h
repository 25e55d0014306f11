// How the shell runs the display-settings dialog.
#pragma once

#include <windows.h>

#include "shell/device_catalog.h"
#include "shell/video_settings.h"

// Shows the display-settings dialog modally over parent, offering what
// catalog lists and starting from *settings. Returns IDOK after OK, with the
// edited settings copied into *settings; IDCANCEL after Cancel, or -1 when
// no dialog could be shown, both leaving *settings as it was.
INT_PTR RunDisplaySettingsDialog(HWND parent, DeviceCatalog* catalog, VideoSettings* settings);
