// The static class: a dialog's labels, as GTK labels aligned by their style.
// A label's mnemonic takes the player to the control after it.
#include "dialog_local.h"

namespace {

// Shows a dialog's static controls as GTK labels. RegisterStaticClass ties the class name to
// StaticWindowProc, which builds the label on WM_CREATE, offers other messages to the shared
// control handling, and passes what is left to DefWindowProcA.
constexpr const char* kStaticClass = "STATIC";

// The two low style bits hold one value rather than separate flags, so they are masked and
// compared; a value other than centre or right aligns left.
float HorizontalAlignment(DWORD style) {
  switch (style & 0x3) {
    case SS_CENTER:
      return 0.5f;
    case SS_RIGHT:
      return 1.0f;
    default:
      return 0.0f;
  }
}

LRESULT CreateStatic(HWND label) {
  // A label needs a parent with dialog state; -1 from WM_CREATE makes the window's creation fail.
  if (ParentDialogState(label) == nullptr) return -1;
  auto* state = new ControlState;
  state->widget = gtk_label_new_with_mnemonic(MnemonicText(label->text).c_str());
  gtk_label_set_xalign(GTK_LABEL(state->widget), HorizontalAlignment(label->style));
  gtk_label_set_yalign(GTK_LABEL(state->widget), (label->style & SS_CENTERIMAGE) != 0 ? 0.5f : 0.0f);
  return AttachControlWidget(label, state) ? 0 : -1;
}

LRESULT StaticWindowProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return CreateStatic(label);
  LRESULT result = 0;
  if (HandleControlMessage(label, message, wParam, &result)) return result;
  if (message == WM_SETTEXT) {
    // The default handling comes first, because the widget is then refreshed from label->text.
    DefWindowProcA(label, message, wParam, lParam);
    if (ControlState* state = ControlStateOf(label)) {
      gtk_label_set_text_with_mnemonic(GTK_LABEL(state->widget), MnemonicText(label->text).c_str());
    }
    return TRUE;
  }
  return DefWindowProcA(label, message, wParam, lParam);
}

}  // namespace

void RegisterStaticClass() {
  WNDCLASSA description{};
  description.lpfnWndProc = StaticWindowProc;
  description.cbWndExtra = sizeof(LONG_PTR);
  description.lpszClassName = kStaticClass;
  RegisterClassA(&description);
}
