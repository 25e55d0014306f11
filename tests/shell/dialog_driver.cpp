// The dialog driver and its helpers.
#include "tests/shell/dialog_driver.h"

#include <gtest/gtest.h>

namespace shell_test {

namespace {

// Works a modal dialog from inside its own message loop by replacing window procedures. A
// DialogDriver takes over the owner's procedure and spends one step on each idle message; the
// steps use the free functions to read lists, pick items and press buttons. RefillCounter takes
// over the lists' procedures in the same way to count resets. A window procedure is a plain
// function with no object, so both classes reach their state through statics, and only one of each
// can be in use at a time.
DialogDriver* currentDriver = nullptr;
int ownerPaints = 0;

// DefWindowProc must still see WM_PAINT: it validates the window, and without that the paint
// message would keep coming back.
LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++ownerPaints;
  return DefWindowProc(window, message, wParam, lParam);
}

HWND List(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  EXPECT_NE(list, nullptr) << "no control " << id;
  return list;
}

std::string ItemText(HWND list, int index) {
  const LRESULT length = SendMessage(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return "";
  // The reported length leaves out the terminator that CB_GETLBTEXT writes, so a text of 3
  // characters gets 4 bytes and is then cut back to 3.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

DialogDriver::DialogDriver(HWND owner, std::vector<DialogStep> steps)
    : owner(owner),
      ownerProcedure(reinterpret_cast<WNDPROC>(GetWindowLongPtr(owner, GWLP_WNDPROC))),
      steps(std::move(steps)) {
  // Set before the swap below, because Procedure finds the old procedure through this pointer.
  currentDriver = this;
  SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
}

DialogDriver::~DialogDriver() {
  if (IsWindow(owner)) SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownerProcedure));
  currentDriver = nullptr;
}

LRESULT DialogDriver::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogDriver* driver = currentDriver;
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && driver != nullptr) {
    auto* dialog = reinterpret_cast<HWND>(lParam);
    if (driver->next < driver->steps.size()) {
      // The index moves on before the step runs, so an idle message that arrives during a step
      // gets the following step, not the same one again.
      driver->steps[driver->next++](dialog);
    } else {
      ADD_FAILURE() << "the dialog is still open after every step";
      PostButton(dialog, IDCANCEL);
    }
    return 0;
  }
  return CallWindowProc(driver->ownerProcedure, window, message, wParam, lParam);
}

std::vector<std::string> Items(HWND dialog, int id) {
  HWND list = List(dialog, id);
  std::vector<std::string> items;
  const LRESULT count = SendMessage(list, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) items.push_back(ItemText(list, i));
  return items;
}

std::string Selected(HWND dialog, int id) {
  HWND list = List(dialog, id);
  const LRESULT index = SendMessage(list, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? "" : ItemText(list, static_cast<int>(index));
}

bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void ChooseItem(HWND dialog, int id, const std::string& text) {
  HWND list = List(dialog, id);
  const std::vector<std::string> items = Items(dialog, id);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) {
      // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the dialog has to be told separately.
      SendMessage(list, CB_SETCURSEL, i, 0);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      return;
    }
  }
  ADD_FAILURE() << "list " << id << " has no item " << text;
}

void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void PostButton(HWND dialog, int id) {
  PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::map<HWND, RefillCounter::Watched> RefillCounter::watched;

RefillCounter::RefillCounter(HWND dialog, const std::vector<int>& ids) {
  for (int id : ids) {
    HWND list = GetDlgItem(dialog, id);
    // The old procedure is stored before the swap, since Procedure looks it up with at(), which
    // throws for an unknown window. Each id may be listed only once.
    watched[list] = {id, reinterpret_cast<WNDPROC>(GetWindowLongPtr(list, GWLP_WNDPROC)), 0};
    SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
  }
}

RefillCounter::~RefillCounter() {
  for (const auto& [list, watch] : watched) {
    // The dialog may have closed already and taken its lists with it; their counts stay readable
    // until the map is cleared.
    if (IsWindow(list)) SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watch.procedure));
  }
  watched.clear();
}

std::set<int> RefillCounter::Refilled() const {
  std::set<int> ids;
  for (const auto& [list, watch] : watched) {
    if (watch.refills > 0) ids.insert(watch.id);
  }
  return ids;
}

LRESULT RefillCounter::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Watched& watch = watched.at(window);
  if (message == CB_RESETCONTENT) ++watch.refills;
  return CallWindowProc(watch.procedure, window, message, wParam, lParam);
}

int OwnerPaints() { return ownerPaints; }

HWND CreateOwnerWindow() {
  static const char* kClass = "Dialog Owner";
  WNDCLASSA description{};
  description.lpfnWndProc = OwnerProcedure;
  description.hInstance = GetModuleHandle(nullptr);
  description.lpszClassName = kClass;
  // On later calls the class already exists and this fails; the result is ignored because the
  // first registration still serves.
  RegisterClass(&description);
  RECT bounds{0, 0, 640, 480};
  const DWORD style = 0x10CB0000;
  AdjustWindowRect(&bounds, style, FALSE);
  return CreateWindowEx(0, kClass, "Dialog owner", style, CW_USEDEFAULT, CW_USEDEFAULT, bounds.right - bounds.left,
                        bounds.bottom - bounds.top, nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
}

}  // namespace shell_test
