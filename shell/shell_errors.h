// The shell's own failure codes, how a report is shown, and the text a
// message box gives for each code.
#pragma once

#include <windows.h>

// How AppShell::ReportError shows a code, and what happens afterwards.
enum ErrorKind : int {
  ErrorWarning = 0,               // a warning box; the program goes on
  ErrorFatal = 1,                 // an error box, then the window is closed
  ErrorSwitchingToReference = 2,  // a warning box that also tells of the slow software device
};

constexpr HRESULT ShellErrorDirect3DInit = static_cast<HRESULT>(0x82000001u);
constexpr HRESULT ShellErrorNoUsableDevice = static_cast<HRESULT>(0x82000003u);
constexpr HRESULT ShellErrorDeviceStillReferenced = static_cast<HRESULT>(0x8200000Au);
// Returned by the game's device-object creation when media are missing: no
// other device would help, so the shell does not fall back.
constexpr HRESULT ShellErrorMissingMedia = static_cast<HRESULT>(0x8200000Bu);
constexpr HRESULT ShellErrorDeviceReset = static_cast<HRESULT>(0x8200000Cu);
constexpr HRESULT ShellErrorReducedReferenceDevice = static_cast<HRESULT>(0x8200000Du);

// The message-box text of a code; every unknown code has the generic text.
const char* ShellErrorText(HRESULT code);

// What each kind adds after the code's text (empty for a plain warning).
const char* ErrorKindSuffix(ErrorKind kind);
