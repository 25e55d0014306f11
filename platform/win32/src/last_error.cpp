// The calling thread's last error, and the mapping from POSIX errors.
#include <cerrno>

#include "kernel_local.h"

namespace {
// Keeps one error code per thread, so a failing call on one thread leaves another thread's
// GetLastError result alone, and maps errno values to Windows codes for the callers to record.
thread_local DWORD lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

DWORD kernel::ErrorFromErrno(int posixError) {
  switch (posixError) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    // An errno not listed above, 0 included, becomes ERROR_INVALID_PARAMETER.
    default:
      return ERROR_INVALID_PARAMETER;
  }
}
