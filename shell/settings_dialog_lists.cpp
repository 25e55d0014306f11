// The dialog's list operations, each on one of its drop-down lists. A
// selection the program makes is posted as the list's selection command, so
// the list's handler runs later from the dialog's loop, as for the player's.
#include "shell/settings_dialog.h"

namespace {

// Texts this long or longer never count as equal.
constexpr int ComparedTextBytes = 200;

}  // namespace

// The data is attached at the index the list reports, since a sorted list may insert the row
// anywhere. A failed insertion gives a negative index and sets no data.
void DisplaySettingsDialog::AddChoice(int id, LPARAM data, const char* text) {
  const LRESULT index = SendDlgItemMessageA(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (index >= 0) SendDlgItemMessageA(window, id, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

// The first row with this data wins. Without a match nothing is selected or posted, which leaves
// the decision to SelectFirstIfNone.
void DisplaySettingsDialog::SelectChoiceByData(int id, LPARAM data) {
  const int count = ChoiceCount(id);
  for (int index = 0; index < count; ++index) {
    if (SendDlgItemMessageA(window, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) == data) {
      SelectChoiceAt(id, index);
      return;
    }
  }
}

void DisplaySettingsDialog::SelectChoiceAt(int id, int index) {
  HWND list = GetDlgItem(window, id);
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no notification itself, so one is posted. Posting lets the caller finish
  // filling the list first; the handler then reads whatever row is selected when it runs.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void DisplaySettingsDialog::SelectFirstIfNone(int id) {
  if (!HasChoice(id) && ChoiceCount(id) > 0) SelectChoiceAt(id, 0);
}

// No selection reads as 0, the same as a row whose data is 0, such as the default refresh rate.
LPARAM DisplaySettingsDialog::ChosenData(int id) const {
  const LRESULT index = SendDlgItemMessageA(window, id, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return 0;
  return SendDlgItemMessageA(window, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

bool DisplaySettingsDialog::HasChoice(int id) const {
  return SendDlgItemMessageA(window, id, CB_GETCURSEL, 0, 0) != CB_ERR;
}

int DisplaySettingsDialog::ChoiceCount(int id) const {
  return static_cast<int>(SendDlgItemMessageA(window, id, CB_GETCOUNT, 0, 0));
}

// Emptying a list also drops its selection, so HasChoice is false until a refill selects a row.
void DisplaySettingsDialog::ClearChoices(int id) { SendDlgItemMessageA(window, id, CB_RESETCONTENT, 0, 0); }

bool DisplaySettingsDialog::HasChoiceText(int id, const char* text) const {
  const int count = ChoiceCount(id);
  for (int index = 0; index < count; ++index) {
    const LRESULT length = SendDlgItemMessageA(window, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // The length leaves out the terminator, so 199 characters are the most that fit the buffer; a
    // negative length is an error.
    if (length < 0 || length >= ComparedTextBytes) continue;
    char itemText[ComparedTextBytes];
    SendDlgItemMessageA(window, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(itemText));
    if (lstrcmpA(itemText, text) == 0) return true;
  }
  return false;
}

bool DisplaySettingsDialog::IsChecked(int id) const { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
