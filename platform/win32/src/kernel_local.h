// Shared by the file, path and error calls: how a Windows-style path
// becomes a POSIX one, and how results are reported.
#pragma once

#include <string>

#include "win_base.h"

namespace kernel {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// name with every '\' turned into '/'.
std::string PosixPath(LPCSTR name);

// Copies text with its terminator into out when it fits in size bytes and
// returns its length; otherwise returns the size needed, terminator included.
DWORD CopyPathOut(const std::string& text, DWORD size, LPSTR out);

// Records error for GetLastError and returns failure for chaining.
inline BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The Windows error for a POSIX errno value.
DWORD ErrorFromErrno(int posixError);

}  // namespace kernel
