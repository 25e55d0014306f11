// Full path names and the working folder.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "kernel_local.h"

namespace {

// The working folder, or an empty text when it cannot be read.
std::string WorkingFolder() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the buffer is too small, so it doubles from 256 to 512 and on. Other errors
    // would not go away with more room.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Joins the parts with '/', dropping "." and empty parts and letting ".."
// remove the part before it (never above the root).
std::string Normalise(const std::string& absolute) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The bound includes size() so that an empty last part is visited too; start then becomes size()
  // + 1 and ends the loop.
  while (start <= absolute.size()) {
    std::size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      // "/a/b/../c" drops b and gives "/a/c", while "/../c" has nothing to drop and gives "/c".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string joined;
  for (const std::string& part : parts) joined += "/" + part;
  // A trailing separator in the input is kept, so "/a/b/" stays as it is. With no parts left the
  // result is the root, "/".
  if (joined.empty() || absolute.back() == '/') joined += "/";
  return joined;
}

}  // namespace

std::string kernel::PosixPath(LPCSTR name) {
  std::string path = name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

DWORD kernel::CopyPathOut(const std::string& text, DWORD size, LPSTR out) {
  const DWORD length = static_cast<DWORD>(text.size());
  // The terminator needs a byte of its own: a text of 8 characters with size 8 returns 9, and with
  // size 9 it is copied and returns 8.
  if (out == nullptr || size <= length) return length + 1;
  std::memcpy(out, text.c_str(), length + 1);
  return length;
}

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR out, LPSTR* filePart) {
  if (filePart != nullptr) *filePart = nullptr;
  if (name == nullptr || name[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path = kernel::PosixPath(name);
  if (path[0] != '/') {
    const std::string folder = WorkingFolder();
    if (folder.empty()) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return 0;
    }
    // A folder of "/" gives a doubled separator here, which Normalise removes.
    path = folder + "/" + path;
  }
  path = Normalise(path);
  const DWORD result = kernel::CopyPathOut(path, size, out);
  // When size is too small, result is the larger size needed and filePart stays null. A path
  // ending in '/' has no file part either.
  if (result < size && filePart != nullptr && path.back() != '/') {
    *filePart = out + path.rfind('/') + 1;
  }
  return result;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR out) {
  const std::string folder = WorkingFolder();
  if (folder.empty()) {
    SetLastError(kernel::ErrorFromErrno(errno));
    return 0;
  }
  return kernel::CopyPathOut(folder, size, out);
}
