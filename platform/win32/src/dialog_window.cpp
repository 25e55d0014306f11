// The dialog window: a top-level record whose GTK window holds the
// controls, its default message handling (Enter, Esc and the close box as
// commands), and its creation from a template.
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>

#include "dialog_local.h"
#include "x11_window.h"

namespace {

// Builds a modal-style GTK window from a parsed template and pairs it with a window record that
// receives the Win32 messages. CreateDialogFromTemplate registers the classes, makes the GTK side,
// then the record, then the controls, and last installs the dialog procedure and sends
// WM_INITDIALOG. The two sides meet in a DialogState, whose pointer sits in the record's extra
// bytes until WM_NCDESTROY frees it. GTK signals come back as messages through DialogWindowProc,
// which asks the dialog procedure before applying defaults. The window stays hidden until
// ShowDialogWindow.
constexpr const char* kDialogClass = "#32770";
// The state pointer lies one word past DWLP_USER, so a dialog procedure can use that word for
// itself without overwriting the state.
constexpr int kStateWord = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));
constexpr int kDialogExtraBytes = kStateWord + static_cast<int>(sizeof(LONG_PTR));

// Rounds to the nearest whole number, with halves going away from zero: 50 * 7 / 4 is 87.5,
// computed as (350 + 2) / 4 = 88, and -50 gives -88. The denominator must be positive.
LONG MulDivRounded(LONG value, LONG numerator, LONG denominator) {
  const LONG product = value * numerator;
  return (product >= 0 ? product + denominator / 2 : product - denominator / 2) / denominator;
}

// The control Enter presses: the default push button, else OK.
HWND DefaultButton(HWND dialog) {
  for (HWND window : LiveWindows()) {
    // The button type is a number in the low style bits, so it is masked out and compared whole.
    // Only direct children of this dialog count, and the first match wins.
    if (window->parent == dialog && window->windowClass == FindWindowClass("BUTTON") &&
        (window->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      return window;
    }
  }
  return GetDlgItem(dialog, IDOK);
}

// Sends the same WM_COMMAND a click would, so keys and the close box reach the dialog procedure by
// the path of a button press. The button may be null when the dialog has none with that id.
void SendButtonCommand(HWND dialog, int id, HWND button) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Returning TRUE ends GTK's handling of the key; FALSE lets it go on to the focused widget.
gboolean OnKeyPress(GtkWidget* window, GdkEventKey* key, gpointer data) {
  auto* dialog = static_cast<HWND>(data);
  if (key->keyval == GDK_KEY_Escape) {
    SendButtonCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
    return TRUE;
  }
  if (key->keyval != GDK_KEY_Return && key->keyval != GDK_KEY_KP_Enter) return FALSE;
  // A focused push button takes Enter itself; anywhere else it means the default button.
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
  // GTK's check and radio buttons are toggle buttons, so Enter on one of them goes to the default
  // button instead of toggling it.
  if (focus != nullptr && GTK_IS_BUTTON(focus) && !GTK_IS_TOGGLE_BUTTON(focus)) return FALSE;
  HWND button = DefaultButton(dialog);
  // A disabled default button swallows Enter without a command. With no button at all, IDOK is
  // still sent, with a null handle.
  if (button == nullptr || IsWindowEnabled(button)) {
    SendButtonCommand(dialog, button != nullptr ? GetDlgCtrlID(button) : IDOK, button);
  }
  return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  SendMessageA(static_cast<HWND>(data), WM_SYSCOMMAND, SC_CLOSE, 0);
  // TRUE keeps GTK from destroying its window, which the DialogState still points to; closing is
  // left to the message.
  return TRUE;
}

// Keeps the record where the window really is, so that screen coordinates
// of the dialog and its controls stay true after the window manager placed it.
gboolean OnConfigure(GtkWidget* window, GdkEvent*, gpointer data) {
  auto* dialog = static_cast<HWND>(data);
  GdkWindow* native = gtk_widget_get_window(window);
  // There is no native window before the GTK window is realized, and so no position to read.
  if (native == nullptr || !IsLiveWindow(dialog)) return FALSE;
  POINT client{};
  gdk_window_get_origin(native, &client.x, &client.y);
  const RECT insets = FrameInsets(dialog->style);
  RECT& bounds = dialog->childBounds;
  // The size is taken before the left and top edges change, because only the position is to be
  // updated. With the client at 110, 130 and insets of 4 and 23, the record moves to 106, 107 and
  // keeps its width and height.
  const LONG width = bounds.right - bounds.left;
  const LONG height = bounds.bottom - bounds.top;
  bounds.left = client.x - insets.left;
  bounds.top = client.y - insets.top;
  bounds.right = bounds.left + width;
  bounds.bottom = bounds.top + height;
  return FALSE;
}

// Destroying the window takes the widgets inside it along. The foreign owner window is a reference
// of its own, held by the state, and must be released separately.
void DeleteDialogState(DialogState* state) {
  gtk_widget_destroy(state->window);
  if (state->ownerWindow != nullptr) g_object_unref(state->ownerWindow);
  delete state;
}

void FreeDialogState(HWND dialog) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr) return;
  // The word is cleared before the state is deleted, so a lookup made while GTK tears the window
  // down finds null rather than a dying state.
  SetWindowLongPtrA(dialog, kStateWord, 0);
  DeleteDialogState(state);
}

LRESULT DefaultDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = DialogStateOf(dialog);
  switch (message) {
    case WM_CLOSE:
      // Closing does not destroy the dialog here; it becomes a cancel command, and the dialog
      // procedure decides what follows.
      SendButtonCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return 0;
    case WM_SHOWWINDOW:
      if (state != nullptr) gtk_widget_set_visible(state->window, wParam != FALSE);
      return 0;
    case WM_SETTEXT:
      // The text is stored first, since the title is then read from dialog->text.
      DefWindowProcA(dialog, message, wParam, lParam);
      if (state != nullptr) gtk_window_set_title(GTK_WINDOW(state->window), dialog->text.c_str());
      return TRUE;
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

// The dialog procedure sees each message first, once it is installed; while the controls are being
// created it is still null and the defaults apply. On WM_NCDESTROY the state is freed whatever the
// procedure returned.
LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  const INT_PTR handled = procedure != nullptr ? procedure(dialog, message, wParam, lParam) : FALSE;
  if (message == WM_NCDESTROY) {
    FreeDialogState(dialog);
    return DefWindowProcA(dialog, message, wParam, lParam);
  }
  // The procedure's own answer is returned here, not DWLP_MSGRESULT, because SetInitialFocus reads
  // it as the wish for default focus.
  if (message == WM_INITDIALOG) return handled;
  // The procedure may have destroyed the dialog while handling the message, so the result word is
  // read only from a live window.
  if (handled != FALSE) return IsLiveWindow(dialog) ? GetWindowLongPtrA(dialog, DWLP_MSGRESULT) : 0;
  return DefaultDialogMessage(dialog, message, wParam, lParam);
}

void RegisterDialogClasses() {
  // Runs for every dialog created; finding the dialog class means that an earlier call has
  // registered the set.
  if (FindWindowClass(kDialogClass) != nullptr) return;
  WNDCLASSA description{};
  description.lpfnWndProc = DialogWindowProc;
  description.cbWndExtra = kDialogExtraBytes;
  description.lpszClassName = kDialogClass;
  RegisterClassA(&description);
  MarkToolkitClass(kDialogClass);
  RegisterButtonClass();
  RegisterStaticClass();
  RegisterComboBoxClass();
}

// Where the client area stands on the screen: centred in the work area of
// the owner's monitor, or at the template's position in the owner's client area.
POINT DialogClientOrigin(const DialogTemplate& dialogTemplate, const RECT& windowRect, const RECT& client, HWND owner,
                         const DialogState& state) {
  // Without an owner the rectangle stays zero, and centring then uses the monitor at the screen's
  // origin.
  RECT ownerRect{0, 0, 0, 0};
  if (owner != nullptr) GetWindowRect(owner, &ownerRect);
  if ((dialogTemplate.style & DS_CENTER) == 0) {
    POINT origin{0, 0};
    if (owner != nullptr) ClientToScreen(owner, &origin);
    // Only the left and top edges matter here; the size is worked out in CreateDialogRecord.
    const RECT offset = DialogUnitsToPixels(state, dialogTemplate.units);
    return {origin.x + offset.left, origin.y + offset.top};
  }
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, (ownerRect.left + ownerRect.right) / 2,
                                                         (ownerRect.top + ownerRect.bottom) / 2);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor != nullptr) gdk_monitor_get_workarea(monitor, &area);
  const LONG width = windowRect.right - windowRect.left;
  const LONG height = windowRect.bottom - windowRect.top;
  // The whole window is centred, then the frame's left and top thickness is added to get the
  // client corner. In a work area 1920 wide starting at 0, a window 408 wide with windowRect.left
  // at -4 and client.left at 0 gives 756 + 4 = 760.
  return {area.x + (area.width - width) / 2 + (client.left - windowRect.left),
          area.y + (area.height - height) / 2 + (client.top - windowRect.top)};
}

// A window manager keeps a window that is transient for another above it
// (and out of the task list); the dialog is made so for its owner's X window.
void KeepAboveOwner(DialogState* state) {
  if (state->owner == nullptr || !IsLiveWindow(state->owner)) return;
  const unsigned long ownerId = X11WindowId(state->owner->sdlWindow);
  GdkDisplay* display = gtk_widget_get_display(state->window);
  if (ownerId == 0 || !GDK_IS_X11_DISPLAY(display)) return;
  state->ownerWindow = gdk_x11_window_foreign_new_for_display(display, ownerId);
  if (state->ownerWindow == nullptr) return;
  // The GDK window exists only once the widget is realized, and the transient hint needs it before
  // the dialog is shown.
  gtk_widget_realize(state->window);
  gdk_window_set_transient_for(gtk_widget_get_window(state->window), state->ownerWindow);
}

DialogState* NewDialogState(const DialogTemplate& dialogTemplate, HWND owner) {
  auto* state = new DialogState;
  state->owner = owner;
  state->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(state->window), dialogTemplate.caption.c_str());
  gtk_window_set_resizable(GTK_WINDOW(state->window), FALSE);
  gtk_window_set_type_hint(GTK_WINDOW(state->window), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_modal(GTK_WINDOW(state->window), TRUE);
  // The font must be set before the base units are measured, because the layout of the whole
  // dialog is scaled by them.
  StyleDialogWindow(state->window, dialogTemplate.fontFace, dialogTemplate.fontPoints);
  state->baseUnits = MeasureBaseUnits(state->window);
  state->fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(state->window), state->fixed);
  KeepAboveOwner(state);
  return state;
}

HWND CreateDialogRecord(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DialogState* state) {
  const RECT units = dialogTemplate.units;
  // The rectangle starts at 0, 0, so after AdjustWindowRect the left and top of windowRect are the
  // frame's offsets from the client corner.
  const RECT size = DialogUnitsToPixels(*state, {0, 0, units.right - units.left, units.bottom - units.top});
  RECT windowRect = size;
  AdjustWindowRect(&windowRect, dialogTemplate.style, FALSE);
  const POINT client = DialogClientOrigin(dialogTemplate, windowRect, size, owner, *state);
  gtk_widget_set_size_request(state->fixed, size.right, size.bottom);
  gtk_window_move(GTK_WINDOW(state->window), client.x, client.y);
  // The record is created hidden even if the template says visible; ShowDialogWindow shows it once
  // the controls and the procedure are in place.
  const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
  return CreateWindowExA(0, kDialogClass, dialogTemplate.caption.c_str(), style, client.x + windowRect.left,
                         client.y + windowRect.top, windowRect.right - windowRect.left,
                         windowRect.bottom - windowRect.top, nullptr, nullptr, instance, nullptr);
}

// The handlers get the record, not the state, as their data, and reach everything else through it.
void ConnectDialogSignals(HWND dialog, GtkWidget* window) {
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), dialog);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), dialog);
  g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), dialog);
}

bool CreateControls(HINSTANCE instance, HWND dialog, const DialogTemplate& dialogTemplate, const DialogState& state) {
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    // Edges are converted, not widths, so neighbours that touch in the template touch on the
    // screen: with a base width of 7, units 0 to 5 and 5 to 10 become pixels 0 to 9 and 9 to 18.
    const RECT pixels = DialogUnitsToPixels(state, item.units);
    HWND control = CreateWindowExA(0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD | WS_VISIBLE,
                                   pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                                   dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
    if (control == nullptr) return false;
  }
  return true;
}

// The dialog's controls in template order (creation order).
std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND window : LiveWindows()) {
    if (window->parent == dialog) controls.push_back(window);
  }
  return controls;
}

// A label's mnemonic takes the player to the control after it.
void LinkLabelMnemonics(HWND dialog) {
  const std::vector<HWND> controls = ControlsOf(dialog);
  // Stops one short of the end, since the last control has none after it to point to.
  for (size_t i = 0; i + 1 < controls.size(); ++i) {
    ControlState* label = ControlStateOf(controls[i]);
    if (controls[i]->windowClass != FindWindowClass("STATIC") || label == nullptr) continue;
    GtkWidget* target = MnemonicTarget(controls[i + 1]);
    if (target != nullptr) gtk_label_set_mnemonic_widget(GTK_LABEL(label->widget), target);
  }
}

// Takes the first enabled tab stop in template order, or null if there is none.
HWND FirstTabStop(HWND dialog) {
  for (HWND control : ControlsOf(dialog)) {
    if ((control->style & WS_TABSTOP) != 0 && control->enabled) return control;
  }
  return nullptr;
}

void SetInitialFocus(HWND dialog, HWND focus, LPARAM initParam) {
  const LRESULT wantsFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam);
  // FALSE means the procedure wants no default focus, usually because it set its own. It may also
  // have destroyed the dialog.
  if (wantsFocus == FALSE || !IsLiveWindow(dialog)) return;
  focus = FirstTabStop(dialog);  // the procedure may have disabled the first one
  if (focus == nullptr) return;
  SetFocus(focus);
  // SetFocus handles the record's side; the GTK widget has to take the focus as well.
  if (GtkWidget* target = MnemonicTarget(focus)) gtk_widget_grab_focus(target);
}

}  // namespace

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With base units of 7 by 13, the point 40, 20 becomes 70, 33, as 32.5 rounds up.
RECT DialogUnitsToPixels(const DialogState& state, const RECT& units) {
  const LONG x = state.baseUnits.cx;
  const LONG y = state.baseUnits.cy;
  return {MulDivRounded(units.left, x, 4), MulDivRounded(units.top, y, 8), MulDivRounded(units.right, x, 4),
          MulDivRounded(units.bottom, y, 8)};
}

DialogState* DialogStateOf(HWND window) {
  // The class is checked before the state word is read, because windows of other classes do not
  // reserve that word.
  if (!IsLiveWindow(window) || window->windowClass != FindWindowClass(kDialogClass)) return nullptr;
  return reinterpret_cast<DialogState*>(GetWindowLongPtrA(window, kStateWord));
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                              LPARAM initParam) {
  RegisterDialogClasses();
  DialogState* state = NewDialogState(dialogTemplate, owner);
  HWND dialog = CreateDialogRecord(instance, dialogTemplate, owner, state);
  if (dialog == nullptr) {
    DeleteDialogState(state);
    return nullptr;
  }
  // Must come before the controls, because a label refuses creation when its parent has no dialog
  // state. From here on the record owns the state.
  SetWindowLongPtrA(dialog, kStateWord, reinterpret_cast<LONG_PTR>(state));
  ConnectDialogSignals(dialog, state->window);
  if (!CreateControls(instance, dialog, dialogTemplate, *state)) {
    // Destroying the record frees the state through WM_NCDESTROY, so it must not be deleted here
    // as it is above.
    DestroyWindow(dialog);
    return nullptr;
  }
  LinkLabelMnemonics(dialog);
  // Installed only now, so that the procedure finds all controls present when WM_INITDIALOG
  // arrives.
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
  SetInitialFocus(dialog, FirstTabStop(dialog), initParam);
  return IsLiveWindow(dialog) ? dialog : nullptr;
}

namespace {

// The time to ask for the keyboard with. The toolkit would use the time of
// the last event it saw, which may be older than the owner's taking the
// keyboard back from a dialog before, and the display then refuses it.
guint32 PresentTime(GtkWidget* window) {
  GdkWindow* native = gtk_widget_get_window(window);
  if (native == nullptr || !GDK_IS_X11_WINDOW(native)) return GDK_CURRENT_TIME;
  return gdk_x11_get_server_time(native);
}

}  // namespace

void ShowDialogWindow(HWND dialog) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr) return;
  // GTK widgets start hidden, so the container is shown before its window. ShowWindow then reaches
  // the GTK window through WM_SHOWWINDOW, and presenting comes last because PresentTime needs a
  // native window to ask the display.
  gtk_widget_show(state->fixed);
  ShowWindow(dialog, SW_SHOW);
  gtk_window_present_with_time(GTK_WINDOW(state->window), PresentTime(state->window));
}
