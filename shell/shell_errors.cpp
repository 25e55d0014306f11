// The message-box texts of the shell's failure codes and of the platform
// codes that have a text of their own.
#include "shell/shell_errors.h"

#include <d3d9.h>

// Gives the two parts of an error message: the text for a failure code and the ending for the kind
// of report. Both functions are plain switches that return string literals, so the result is never
// null and needs no freeing.
const char* ShellErrorText(HRESULT code) {
  switch (code) {
    case ShellErrorDirect3DInit:
      return "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
             "DirectX is correctly installed on your\nsystem.  Also make sure that this program\n"
             "was compiled with header files that match\nthe installed DirectX DLLs.";
    case ShellErrorNoUsableDevice:
      return "Could not find any compatible Direct3D\ndevices.";
    case ShellErrorDeviceStillReferenced:
      return "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
    case ShellErrorMissingMedia:
    // A missing file reported by the platform reads the same as the shell's own missing-media
    // code.
    case HRESULT_FILE_NOT_FOUND:
      return "Could not load required media.";
    case ShellErrorDeviceReset:
      return "Could not reset the Direct3D device.";
    case ShellErrorReducedReferenceDevice:
      return "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but your\n"
             "computer only has a reduced-functionality reference device\ninstalled.  Install the DirectX "
             "SDK to get the full\nreference device.\n";
    case E_OUTOFMEMORY:
      return "Not enough memory.";
    case D3DERR_OUTOFVIDEOMEMORY:
      return "Not enough video memory.";
    // Also taken by a success code, so the caller must ask only after a failure.
    default:
      return "Generic application error. Enable\ndebug output for detailed information.";
  }
}

const char* ErrorKindSuffix(ErrorKind kind) {
  switch (kind) {
    case ErrorFatal:
      // The leading blank line sets the ending apart as its own paragraph after the code's text.
      return "\n\nThis sample will now exit.";
    case ErrorSwitchingToReference:
      return "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
             "Direct3D feature set, but runs very slowly.";
    // Leaves the switch for the empty text, where a value outside the three kinds also ends.
    case ErrorWarning:
      break;
  }
  return "";
}
