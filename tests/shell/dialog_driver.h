// Drives a modal dialog the way a test needs: steps run one at a time
// whenever the dialog's loop goes idle (WM_ENTERIDLE to its owner), with
// helpers that read its lists and make choices as the player's would.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shell_test {

using DialogStep = std::function<void(HWND dialog)>;

// While it lives, the owner's idle messages run the steps in order, one per
// idle turn, so each step sees the work of the one before it done. Once the
// steps are spent an open dialog is cancelled and the test fails.
class DialogDriver {
 public:
  DialogDriver(HWND owner, std::vector<DialogStep> steps);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  size_t StepsRun() const { return next; }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND owner;
  WNDPROC ownerProcedure;
  std::vector<DialogStep> steps;
  size_t next = 0;
};

// The texts of a list, in order, and the selected one ("" for none).
std::vector<std::string> Items(HWND dialog, int id);
std::string Selected(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
// What the list sends when the player picks the item with this text.
void ChooseItem(HWND dialog, int id, const std::string& text);
// Clicks a button (through the toolkit, as a mouse click does).
void Click(HWND dialog, int id);
// Ends the dialog as its OK or Cancel button would, once the queue gets there.
void PostButton(HWND dialog, int id);

// Counts the refills (CB_RESETCONTENT) of each list of a dialog from now on.
class RefillCounter {
 public:
  RefillCounter(HWND dialog, const std::vector<int>& ids);
  ~RefillCounter();
  RefillCounter(const RefillCounter&) = delete;
  RefillCounter& operator=(const RefillCounter&) = delete;

  // The lists refilled since the counter started.
  std::set<int> Refilled() const;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  struct Watched {
    int id;
    WNDPROC procedure;
    int refills;
  };
  static std::map<HWND, Watched> watched;
};

// A visible top-level window with no behaviour of its own, to own dialogs;
// it counts the paints it is sent.
HWND CreateOwnerWindow();
int OwnerPaints();

}  // namespace shell_test
