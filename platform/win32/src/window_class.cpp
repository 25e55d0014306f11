// Window classes: the procedure and the resources a new window starts with.
#include <strings.h>

#include <memory>
#include <vector>

#include "user_local.h"

namespace {

// Keeps the registered window classes and looks them up by name, ignoring ASCII case. Windows hold
// plain pointers to their class, so each class is allocated separately and keeps its address when
// the vector grows. For the same reason a class can be unregistered only when no live window uses
// it.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

}  // namespace

// Only string names are found; null and integer atoms give nullptr.
const WindowClass* FindWindowClass(LPCSTR name) {
  if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  for (const auto& windowClass : Classes()) {
    if (strcasecmp(windowClass->name.c_str(), name) == 0) return windowClass.get();
  }
  return nullptr;
}

// Returns 0 for missing data, an atom as name, or a name already taken, also when only the case
// differs.
ATOM RegisterClassA(const WNDCLASSA* description) {
  if (description == nullptr || description->lpfnWndProc == nullptr || description->lpszClassName == nullptr ||
      IS_INTRESOURCE(description->lpszClassName) || FindWindowClass(description->lpszClassName) != nullptr) {
    return 0;
  }
  auto windowClass = std::make_unique<WindowClass>();
  windowClass->name = description->lpszClassName;
  windowClass->description = *description;
  // The copied name in windowClass->name serves the lookups instead.
  windowClass->description.lpszClassName = nullptr;  // the caller's string may not outlive the class
  windowClass->description.lpszMenuName = nullptr;
  Classes().push_back(std::move(windowClass));
  return static_cast<ATOM>(0xC000 + Classes().size() - 1);
}

bool MarkToolkitClass(LPCSTR name) {
  for (const auto& windowClass : Classes()) {
    if (strcasecmp(windowClass->name.c_str(), name) == 0) {
      windowClass->toolkitTopLevel = true;
      return true;
    }
  }
  return false;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  const WindowClass* windowClass = FindWindowClass(className);
  if (windowClass == nullptr) return FALSE;
  // Erasing the class would leave such a window with a dangling windowClass.
  for (HWND window : LiveWindows()) {
    if (window->windowClass == windowClass) return FALSE;
  }
  auto& classes = Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->get() == windowClass) {
      classes.erase(it);
      break;
    }
  }
  return TRUE;
}
