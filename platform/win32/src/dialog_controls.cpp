// What every dialog control shares: its widget placed at its rectangle in
// the dialog, enabling, showing and destruction, notifying the dialog, and
// the dialog-item calls.
#include "dialog_local.h"

namespace {

// Gives the dialog's control classes their common handling. A class builds a state with its
// widget, AttachControlWidget places the widget and stores the pointer in the window's extra
// bytes, and ControlStateOf finds it there until HandleControlMessage deletes it on WM_NCDESTROY.
// The dialog-item calls look a control up by id among the live windows and then send it messages,
// so they work without knowing its state type.
constexpr int kControlStateWord = 0;

HWND ButtonIn(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // Other classes are filtered out so that button messages do not reach a label or combo box that
  // has the id.
  return button != nullptr && button->windowClass == FindWindowClass("BUTTON") ? button : nullptr;
}

}  // namespace

ControlState* ControlStateOf(HWND control) {
  // Windows of other classes may have no extra bytes, so the size is tested before the word is
  // read.
  if (!IsLiveWindow(control) || control->extraBytes.size() < sizeof(LONG_PTR)) return nullptr;
  return reinterpret_cast<ControlState*>(GetWindowLongPtrA(control, kControlStateWord));
}

DialogState* ParentDialogState(HWND control) {
  return IsLiveWindow(control) ? DialogStateOf(control->parent) : nullptr;
}

bool AttachControlWidget(HWND control, ControlState* state) {
  DialogState* dialog = ParentDialogState(control);
  if (dialog == nullptr || state->widget == nullptr) {
    // The widget has no container yet, so it must be destroyed here. The caller gives up state on
    // success and failure alike.
    if (state->widget != nullptr) gtk_widget_destroy(state->widget);
    delete state;
    return false;
  }
  const RECT& bounds = control->childBounds;
  gtk_widget_set_size_request(state->widget, bounds.right - bounds.left, bounds.bottom - bounds.top);
  gtk_fixed_put(GTK_FIXED(dialog->fixed), state->widget, bounds.left, bounds.top);
  // WM_ENABLE reports only later changes, so a control created disabled needs its setting copied
  // now.
  gtk_widget_set_sensitive(state->widget, control->enabled ? TRUE : FALSE);
  SetWindowLongPtrA(control, kControlStateWord, reinterpret_cast<LONG_PTR>(state));
  return true;
}

bool HandleControlMessage(HWND control, UINT message, WPARAM wParam, LRESULT* result) {
  ControlState* state = ControlStateOf(control);
  if (state == nullptr) return false;
  switch (message) {
    case WM_ENABLE:
      gtk_widget_set_sensitive(state->widget, wParam != FALSE);
      *result = 0;
      return true;
    case WM_SHOWWINDOW:
      gtk_widget_set_visible(state->widget, wParam != FALSE);
      *result = 0;
      return true;
    case WM_NCDESTROY:
      // A whole dialog takes its widgets with its window; a lone control takes its own.
      if (IsLiveWindow(control->parent) && !control->parent->destroying) gtk_widget_destroy(state->widget);
      // Cleared before the delete, so that a lookup during the default handling below gets null
      // instead of a freed pointer.
      SetWindowLongPtrA(control, kControlStateWord, 0);
      delete state;
      *result = DefWindowProcA(control, message, wParam, 0);
      return true;
    default:
      return false;
  }
}

void NotifyParent(HWND control, WORD notification) {
  if (!IsLiveWindow(control) || control->parent == nullptr) return;
  // The id fills the low word and the notification the high one: id 5 with code 1 gives 0x10005.
  // An id of -1 arrives as 0xFFFF.
  SendMessageA(control->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->id), notification),
               reinterpret_cast<LPARAM>(control));
}

GtkWidget* MnemonicTarget(HWND control) {
  // A label has a widget too, but it only points to another control and cannot be the target
  // itself.
  if (control->windowClass == FindWindowClass("STATIC")) return nullptr;
  ControlState* state = ControlStateOf(control);
  return state != nullptr ? state->widget : nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
  if (!IsLiveWindow(dialog)) return nullptr;
  for (HWND window : LiveWindows()) {
    // Only direct children match, and the first one listed wins when several share an id, as
    // controls with -1 do.
    if (window->parent == dialog && window->id == id) return window;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control) { return IsLiveWindow(control) ? static_cast<int>(control->id) : 0; }

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  // A missing control also gives 0, so CB_GETCOUNT looks the same for an absent combo box as for
  // an empty one.
  return control != nullptr ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int id) {
  if (!IsLiveWindow(dialog)) return FALSE;
  // Both ends are included and ids without a button are skipped. If id lies outside the range,
  // every button in it is unchecked.
  for (int each = firstId; each <= lastId; ++each) {
    if (HWND button = ButtonIn(dialog, each))
      SendMessageA(button, BM_SETCHECK, each == id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = ButtonIn(dialog, id);
  if (button == nullptr) return FALSE;
  SendMessageA(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND button = ButtonIn(dialog, id);
  return button != nullptr ? static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0)) : BST_UNCHECKED;
}
