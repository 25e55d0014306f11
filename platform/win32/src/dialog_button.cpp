// The button class: push buttons, automatic radio buttons and check boxes,
// and group boxes, as GTK buttons and frames. The player's clicks reach the
// dialog as BN_CLICKED; the program's checks notify nobody.
#include "dialog_local.h"

namespace {

// Implements the button window class with GTK widgets. WM_CREATE picks a kind from the style bits,
// builds the widget, connects its signal and attaches the state to the control; later messages go
// through HandleControlMessage first and then read or change that widget. Signals caused by
// SetCheck are held back by ProgramChange, while other clicks become notifications to the parent.
// Radio buttons join the group of the sibling listed just before them, so the order of creation
// decides the grouping.
constexpr const char* kButtonClass = "BUTTON";

struct ButtonState : ControlState {
  DWORD kind = BS_PUSHBUTTON;
  // Radio buttons: a hidden member of the group, checked when none of the
  // visible ones is (GTK always keeps one member of a group checked).
  GtkWidget* groupAnchor = nullptr;
};

bool IsToggle(DWORD kind) { return kind == BS_AUTORADIOBUTTON || kind == BS_AUTOCHECKBOX; }

// The downcast holds only for windows of this class, whose state CreateButton allocates as a
// ButtonState.
ButtonState* ButtonStateOf(HWND button) { return static_cast<ButtonState*>(ControlStateOf(button)); }

void OnClicked(GtkButton*, gpointer data) {
  if (!ProgramChange::Active()) NotifyParent(static_cast<HWND>(data), BN_CLICKED);
}

void OnToggled(GtkToggleButton* widget, gpointer data) {
  auto* button = static_cast<HWND>(data);
  const ButtonState* state = ButtonStateOf(button);
  if (ProgramChange::Active() || state == nullptr) return;
  // A radio group toggles two buttons per click: only the one checked was clicked.
  if (state->kind == BS_AUTORADIOBUTTON && gtk_toggle_button_get_active(widget) == FALSE) return;
  NotifyParent(button, BN_CLICKED);
}

// The radio button created just before this one, when it is of this group.
const ButtonState* RadioGroupBefore(HWND button) {
  // WS_GROUP marks the first button of a new group, so it never joins the one before it.
  if ((button->style & WS_GROUP) != 0) return nullptr;
  HWND previous = nullptr;
  for (HWND window : LiveWindows()) {
    if (window == button) break;
    if (window->parent == button->parent) previous = window;
  }
  // The class is compared before ButtonStateOf is called, since another class keeps a different
  // state type in the same window word. A label or check box in between therefore also ends a
  // group.
  if (previous == nullptr || previous->windowClass != button->windowClass) return nullptr;
  const ButtonState* state = ButtonStateOf(previous);
  return state != nullptr && state->kind == BS_AUTORADIOBUTTON ? state : nullptr;
}

GtkWidget* NewRadioButton(HWND button, ButtonState* state, const std::string& label) {
  if (const ButtonState* before = RadioGroupBefore(button)) {
    // The whole group shares one anchor, made by its first button.
    state->groupAnchor = before->groupAnchor;
  } else {
    state->groupAnchor = gtk_radio_button_new(nullptr);
    // Keeps a show-all on the dialog from revealing the anchor. It still has to stand in the
    // dialog's container, which then destroys it along with the other widgets.
    gtk_widget_set_no_show_all(state->groupAnchor, TRUE);
    gtk_fixed_put(GTK_FIXED(ParentDialogState(button)->fixed), state->groupAnchor, 0, 0);
  }
  return gtk_radio_button_new_with_mnemonic_from_widget(GTK_RADIO_BUTTON(state->groupAnchor), label.c_str());
}

GtkWidget* NewButtonWidget(HWND button, ButtonState* state) {
  const std::string label = MnemonicText(button->text);
  switch (state->kind) {
    case BS_GROUPBOX: {
      GtkWidget* frame = gtk_frame_new(nullptr);
      GtkWidget* caption = gtk_label_new_with_mnemonic(label.c_str());
      gtk_widget_show(caption);
      gtk_frame_set_label_widget(GTK_FRAME(frame), caption);
      return frame;
    }
    case BS_AUTORADIOBUTTON:
      return NewRadioButton(button, state, label);
    case BS_AUTOCHECKBOX:
      return gtk_check_button_new_with_mnemonic(label.c_str());
    default:
      return gtk_button_new_with_mnemonic(label.c_str());
  }
}

LRESULT CreateButton(HWND button) {
  if (ParentDialogState(button) == nullptr) return -1;
  auto* state = new ButtonState;
  const DWORD kind = button->style & BS_TYPEMASK;
  // Kinds without a widget of their own here become plain push buttons; BS_CHECKBOX, for one, is
  // not the automatic kind and ends up as BS_PUSHBUTTON.
  state->kind = kind == BS_GROUPBOX || IsToggle(kind) || kind == BS_DEFPUSHBUTTON ? kind : BS_PUSHBUTTON;
  state->widget = NewButtonWidget(button, state);
  if (IsToggle(state->kind)) {
    g_signal_connect(state->widget, "toggled", G_CALLBACK(OnToggled), button);
  } else if (state->kind != BS_GROUPBOX) {
    g_signal_connect(state->widget, "clicked", G_CALLBACK(OnClicked), button);
  }
  const bool isDefault = state->kind == BS_DEFPUSHBUTTON;
  GtkWidget* widget = state->widget;
  // A false return means that widget and state are already destroyed, so neither may be used on
  // that path.
  if (!AttachControlWidget(button, state)) return -1;
  if (isDefault) {
    // GTK accepts a window's default widget only if it has been marked as able to be one, so this
    // comes first.
    gtk_widget_set_can_default(widget, TRUE);
    gtk_window_set_default(GTK_WINDOW(ParentDialogState(button)->window), widget);
  }
  return 0;
}

LRESULT CheckState(const ButtonState& state) {
  if (!IsToggle(state.kind)) return BST_UNCHECKED;
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(state.widget)) != FALSE ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(const ButtonState& state, WPARAM check) {
  if (!IsToggle(state.kind)) return;
  // Lives to the end of the function, covering the toggled signals that GTK emits inside the calls
  // below.
  ProgramChange change;
  if (check == BST_CHECKED || state.kind == BS_AUTOCHECKBOX) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(state.widget), check == BST_CHECKED ? TRUE : FALSE);
  } else if (CheckState(state) == BST_CHECKED) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(state.groupAnchor), TRUE);
  }
}

void ShowText(HWND button, const ButtonState& state) {
  const std::string label = MnemonicText(button->text);
  if (state.kind == BS_GROUPBOX) {
    gtk_label_set_text_with_mnemonic(GTK_LABEL(gtk_frame_get_label_widget(GTK_FRAME(state.widget))), label.c_str());
  } else {
    gtk_button_set_label(GTK_BUTTON(state.widget), label.c_str());
  }
}

LRESULT ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  // Comes first because no state is attached yet, and the null test below would send the message
  // to DefWindowProcA.
  if (message == WM_CREATE) return CreateButton(button);
  LRESULT result = 0;
  // WM_NCDESTROY deletes the state in here, so the pointer is fetched only afterwards.
  if (HandleControlMessage(button, message, wParam, &result)) return result;
  ButtonState* state = ButtonStateOf(button);
  if (state == nullptr) return DefWindowProcA(button, message, wParam, lParam);
  switch (message) {
    case BM_GETCHECK:
      return CheckState(*state);
    case BM_SETCHECK:
      SetCheck(*state, wParam);
      return 0;
    case BM_CLICK:
      // No ProgramChange is held, so a click sent by message notifies the parent just as the
      // player's does.
      if (state->kind != BS_GROUPBOX && button->enabled) gtk_button_clicked(GTK_BUTTON(state->widget));
      return 0;
    case WM_SETTEXT:
      // ShowText reads button->text rather than lParam, so the default handling of the text has to
      // run first.
      DefWindowProcA(button, message, wParam, lParam);
      ShowText(button, *state);
      return TRUE;
    default:
      return DefWindowProcA(button, message, wParam, lParam);
  }
}

}  // namespace

void RegisterButtonClass() {
  WNDCLASSA description{};
  description.lpfnWndProc = ButtonWindowProc;
  description.cbWndExtra = sizeof(LONG_PTR);
  description.lpszClassName = kButtonClass;
  RegisterClassA(&description);
}
