// The combo box class: a drop-down list of texts, each with a pointer-sized
// item data value, shown as a GTK combo box. The list is kept here; the
// widget mirrors it. The player's choice reaches the dialog as
// CBN_SELCHANGE; the program's selections notify nobody.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "dialog_local.h"

namespace {

// Implements the combo box window class, with the items and the selection held in ComboState and
// repeated on a GTK widget. HandleListMessage passes changes to helpers that edit the items,
// correct the selected index and then update the widget under ProgramChange, so that OnChanged
// ignores the signal. A choice by the player runs the other way: OnChanged copies the widget's
// active row into the state and notifies the parent. Row n of the widget must stay item n, or both
// directions would pick the wrong entry.
constexpr const char* kComboBoxClass = "COMBOBOX";

struct ComboItem {
  std::string text;
  LRESULT data = 0;
};

struct ComboState : ControlState {
  std::vector<ComboItem> items;
  // An index into items, or -1 for none. GTK uses the same convention for its active row, so
  // values pass both ways unconverted.
  int selected = -1;
  bool sorted = false;
};

ComboState* ComboStateOf(HWND combo) { return static_cast<ComboState*>(ControlStateOf(combo)); }

GtkComboBoxText* Widget(const ComboState& state) { return GTK_COMBO_BOX_TEXT(state.widget); }

// WPARAM is unsigned, so an index of -1 arrives as the largest value and fails this single
// comparison.
bool IsIndex(const ComboState& state, WPARAM index) { return index < state.items.size(); }

void OnChanged(GtkComboBox* widget, gpointer data) {
  auto* combo = static_cast<HWND>(data);
  ComboState* state = ComboStateOf(combo);
  if (ProgramChange::Active() || state == nullptr) return;
  state->selected = gtk_combo_box_get_active(widget);
  NotifyParent(combo, CBN_SELCHANGE);
}

LRESULT CreateComboBox(HWND combo) {
  DialogState* dialog = ParentDialogState(combo);
  if (dialog == nullptr) return -1;
  auto* state = new ComboState;
  state->sorted = (combo->style & CBS_SORT) != 0;
  state->widget = gtk_combo_box_text_new();
  // A long item is cut short rather than widening the box past its rectangle.
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(state->widget));
  for (GList* cell = cells; cell != nullptr; cell = cell->next)
    g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
  g_list_free(cells);
  g_signal_connect(state->widget, "changed", G_CALLBACK(OnChanged), combo);
  // The template's height is that of the opened list; closed, the box is one line high.
  RECT& bounds = combo->childBounds;
  // With a base unit height of 16, a box from 20 to 120 ends at 20 + 16 + 8 = 44. This changes the
  // control's own childBounds and must precede AttachControlWidget, which sizes the widget from
  // them.
  bounds.bottom = std::min<LONG>(bounds.bottom, bounds.top + dialog->baseUnits.cy + 8);
  return AttachControlWidget(combo, state) ? 0 : -1;
}

LRESULT Insert(ComboState* state, WPARAM at, const char* text) {
  if (text == nullptr) return CB_ERR;
  // An index of -1 appends. In a list of three, 3 is also accepted as the end, while 4 is refused.
  size_t index = at == static_cast<WPARAM>(-1) ? state->items.size() : at;
  if (index > state->items.size()) return CB_ERR;
  if (state->sorted) {
    // The new text goes before the first greater one, case aside, and so after its equals: "b"
    // added to "a", "B", "c" gets index 2.
    const auto after = std::find_if(state->items.begin(), state->items.end(),
                                    [text](const ComboItem& item) { return strcasecmp(item.text.c_str(), text) > 0; });
    index = static_cast<size_t>(after - state->items.begin());
  }
  state->items.insert(state->items.begin() + static_cast<std::ptrdiff_t>(index), ComboItem{text, 0});
  // Keeps the same item selected when it moves down a row. The cast to int matters: compared as
  // size_t, a selection of -1 would count as huge and be raised to 0.
  if (state->selected >= static_cast<int>(index)) ++state->selected;
  ProgramChange change;
  gtk_combo_box_text_insert_text(Widget(*state), static_cast<int>(index), text);
  return static_cast<LRESULT>(index);
}

LRESULT Delete(ComboState* state, WPARAM index) {
  if (!IsIndex(*state, index)) return CB_ERR;
  state->items.erase(state->items.begin() + static_cast<std::ptrdiff_t>(index));
  // Deleting the selected item leaves -1, which the next test then passes over. Deleting item 1
  // while 3 is selected gives 2.
  if (state->selected == static_cast<int>(index)) state->selected = -1;
  if (state->selected > static_cast<int>(index)) --state->selected;
  ProgramChange change;
  gtk_combo_box_text_remove(Widget(*state), static_cast<int>(index));
  return static_cast<LRESULT>(state->items.size());
}

void Reset(ComboState* state) {
  state->items.clear();
  state->selected = -1;
  // Emptying a widget that has an active row emits "changed", which OnChanged would otherwise
  // report as the player's choice.
  ProgramChange change;
  gtk_combo_box_text_remove_all(Widget(*state));
}

LRESULT Select(ComboState* state, WPARAM index) {
  // Any index outside the list clears the selection.
  state->selected = IsIndex(*state, index) ? static_cast<int>(index) : -1;
  ProgramChange change;
  gtk_combo_box_set_active(GTK_COMBO_BOX(state->widget), state->selected);
  // Clearing the selection returns CB_ERR even though it succeeded, so callers passing -1 should
  // expect that value.
  return state->selected >= 0 ? state->selected : CB_ERR;
}

LRESULT CopyText(const ComboState& state, WPARAM index, LPARAM buffer) {
  if (!IsIndex(state, index) || buffer == 0) return CB_ERR;
  const std::string& text = state.items[index].text;
  // Writes the text and its terminating null with no limit, so the buffer must hold at least one
  // byte more than CB_GETLBTEXTLEN reports.
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

// The first item after start (wrapping round) whose text equals text, case aside.
LRESULT FindExact(const ComboState& state, WPARAM start, const char* text) {
  const size_t count = state.items.size();
  if (text == nullptr || count == 0) return CB_ERR;
  // With four items and start 2 the order is 3, 0, 1, 2, so the start item is tried last. A start
  // outside the list, such as -1, begins at item 0.
  const size_t first = IsIndex(state, start) ? start + 1 : 0;
  for (size_t step = 0; step < count; ++step) {
    const size_t index = (first + step) % count;
    if (strcasecmp(state.items[index].text.c_str(), text) == 0) return static_cast<LRESULT>(index);
  }
  return CB_ERR;
}

// The separate flag is needed because 0 and CB_ERR are both valid answers and cannot also mean
// that the message was not a list message.
LRESULT HandleListMessage(ComboState* state, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  const auto* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case CB_ADDSTRING:
      return Insert(state, static_cast<WPARAM>(-1), text);
    case CB_INSERTSTRING:
      return Insert(state, wParam, text);
    case CB_DELETESTRING:
      return Delete(state, wParam);
    case CB_RESETCONTENT:
      Reset(state);
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(state->items.size());
    case CB_GETCURSEL:
      return state->selected >= 0 ? state->selected : CB_ERR;
    case CB_SETCURSEL:
      return Select(state, wParam);
    case CB_GETITEMDATA:
      return IsIndex(*state, wParam) ? state->items[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
      if (!IsIndex(*state, wParam)) return CB_ERR;
      state->items[wParam].data = lParam;
      return TRUE;
    case CB_GETLBTEXTLEN:
      return IsIndex(*state, wParam) ? static_cast<LRESULT>(state->items[wParam].text.size()) : CB_ERR;
    case CB_GETLBTEXT:
      return CopyText(*state, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return FindExact(*state, wParam, text);
    default:
      *handled = false;
      return 0;
  }
}

LRESULT ComboBoxWindowProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return CreateComboBox(combo);
  LRESULT result = 0;
  if (HandleControlMessage(combo, message, wParam, &result)) return result;
  ComboState* state = ComboStateOf(combo);
  // Messages that arrive before the widget is attached or after WM_NCDESTROY find no state and get
  // the default handling.
  if (state == nullptr) return DefWindowProcA(combo, message, wParam, lParam);
  bool handled = false;
  result = HandleListMessage(state, message, wParam, lParam, &handled);
  return handled ? result : DefWindowProcA(combo, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass() {
  WNDCLASSA description{};
  description.lpfnWndProc = ComboBoxWindowProc;
  // Reserves the window word that holds the state pointer; with fewer bytes ControlStateOf returns
  // null and every list message would go unanswered.
  description.cbWndExtra = sizeof(LONG_PTR);
  description.lpszClassName = kComboBoxClass;
  RegisterClassA(&description);
}
