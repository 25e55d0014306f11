// File handles over POSIX descriptors. Handles are checked against the table
// of open files at every call, so a stale or foreign handle fails honestly.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_set>

#include "kernel_local.h"

namespace {

// Implements Win32 file calls with POSIX descriptors. CreateFileA opens a regular file and puts an
// OpenFile in a locked table; its address is the handle. Reading, writing and sizing look the
// handle up there first, and CloseHandle takes it out before freeing it. Failures set a Win32
// error code.
struct OpenFile {
  int descriptor;
};

// Guards openFiles, and is held only for the table's own work, not during file input or output.
std::mutex tableLock;
std::unordered_set<OpenFile*> openFiles;

HANDLE Register(int descriptor) {
  auto* file = new OpenFile{descriptor};
  std::lock_guard guard(tableLock);
  openFiles.insert(file);
  return file;
}

// The descriptor behind a handle, or -1 for one that is not an open file.
int DescriptorOf(HANDLE handle) {
  std::lock_guard guard(tableLock);
  // The handle is only compared as an address until it is found, so an unknown pointer is not
  // followed.
  const auto found = openFiles.find(static_cast<OpenFile*>(handle));
  return found == openFiles.end() ? -1 : (*found)->descriptor;
}

int OpenFlags(DWORD access, DWORD creation) {
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  // With neither read nor write access asked for, the file is opened read-only. O_CLOEXEC keeps
  // the descriptor out of programs started by exec.
  int flags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
  switch (creation) {
    case CREATE_NEW:
      return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      return flags;
    case OPEN_ALWAYS:
      return flags | O_CREAT;
    case TRUNCATE_EXISTING:
      return flags | O_TRUNC;
    default:
      // No valid set of flags is negative, so -1 can mark an unknown creation mode for
      // CreateFileA.
      return -1;
  }
}

HANDLE FailOpen(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Moves count bytes with transfer(descriptor, offset, left), retrying
// interrupted calls and stopping early where nothing more moves (the end of
// the file); the bytes moved go to *moved.
template <class Transfer>
BOOL TransferAll(HANDLE file, bool hasBuffer, DWORD count, LPDWORD moved, LPOVERLAPPED overlapped,
                 Transfer transfer) {
  if (moved != nullptr) *moved = 0;
  const int descriptor = DescriptorOf(file);
  if (descriptor < 0) return kernel::Fail(ERROR_INVALID_HANDLE);
  // A null buffer is accepted only for a count of zero, which then succeeds without a transfer.
  if (overlapped != nullptr || (!hasBuffer && count > 0)) return kernel::Fail(ERROR_INVALID_PARAMETER);
  DWORD done = 0;
  while (done < count) {
    // One call may move less than asked: for 10 bytes, a first call that moves 6 is followed by
    // one at offset 6 with 4 left.
    const ssize_t got = transfer(descriptor, done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return kernel::Fail(kernel::ErrorFromErrno(errno));
    if (got == 0) break;
    done += static_cast<DWORD>(got);
  }
  if (moved != nullptr) *moved = done;
  return TRUE;
}

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD, HANDLE) {
  const int flags = OpenFlags(access, creation);
  if (name == nullptr || name[0] == '\0' || flags < 0) return FailOpen(ERROR_INVALID_PARAMETER);
  const int descriptor = open(kernel::PosixPath(name).c_str(), flags, 0644);
  if (descriptor < 0) return FailOpen(kernel::ErrorFromErrno(errno));
  struct stat status {};
  // Directories, devices and pipes are refused, and the descriptor is closed here because no
  // handle owns it yet.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return FailOpen(ERROR_ACCESS_DENIED);
  }
  return Register(descriptor);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
  return TransferAll(file, buffer != nullptr, toRead, read, overlapped,
                     [buffer](int descriptor, DWORD at, DWORD left) {
                       return ::read(descriptor, static_cast<char*>(buffer) + at, left);
                     });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped) {
  return TransferAll(file, buffer != nullptr, toWrite, written, overlapped,
                     [buffer](int descriptor, DWORD at, DWORD left) {
                       return ::write(descriptor, static_cast<const char*>(buffer) + at, left);
                     });
}

DWORD GetFileSize(HANDLE file, LPDWORD high) {
  struct stat status {};
  const int descriptor = DescriptorOf(file);
  if (descriptor < 0 || fstat(descriptor, &status) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<ULONGLONG>(status.st_size);
  // The size is split in two halves: 5368709120 bytes give a high part of 1 and a low part of
  // 1073741824.
  if (high != nullptr) *high = static_cast<DWORD>(size >> 32);
  return static_cast<DWORD>(size);
}

BOOL CloseHandle(HANDLE object) {
  OpenFile* file = static_cast<OpenFile*>(object);
  {
    std::lock_guard guard(tableLock);
    // Erasing under the lock lets just one caller get past this line for a given entry, so a
    // second close of the same handle fails instead of freeing it twice.
    if (openFiles.erase(file) == 0) return kernel::Fail(ERROR_INVALID_HANDLE);
  }
  close(file->descriptor);
  delete file;
  return TRUE;
}
