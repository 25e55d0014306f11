// Backend state of dialog boxes: the parsed template, the dialog window's
// GTK window, and the controls' GTK widgets. Only the dialog sources
// include this (and so GTK).
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "user_local.h"

// --- Templates (dialog_template.cpp) ---------------------------------------

struct DialogItemTemplate {
  std::string className;  // "BUTTON", "STATIC" or "COMBOBOX"
  DWORD style = 0;        // the kind's own bits included; WS_CHILD and WS_VISIBLE are added on creation
  int id = -1;            // -1 for a control without one
  RECT units{};           // left, top, right, bottom in dialog units
  std::string text;
};

struct DialogTemplate {
  DWORD style = 0;
  RECT units{};
  std::string caption;
  std::string fontFace;
  int fontPoints = 8;
  std::vector<DialogItemTemplate> items;  // template order, also the tab order
};

// The text template format of resources/dialog144.txt; false when malformed.
bool ParseDialogTemplate(const char* text, size_t size, DialogTemplate* out);
// The RT_DIALOG resource name of instance, parsed.
bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out);

// --- The toolkit (dialog_toolkit.cpp) --------------------------------------

// Starts GTK on the display once; false when no display can be opened.
bool OpenDialogToolkit();
// The text GTK shows for a control text: '&' marks the mnemonic, "&&" is '&'.
std::string MnemonicText(const std::string& text);
// While one lives, widget changes are the program's: no notifications.
class ProgramChange {
 public:
  ProgramChange();
  ~ProgramChange();
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;
  static bool Active();
};
// Styles window (and every widget in it) with the template's font and
// compact controls that keep to their dialog-unit rectangles.
void StyleDialogWindow(GtkWidget* window, const std::string& fontFace, int fontPoints);
// The dialog base units of the window's font, measured as the platform does:
// average width of the Latin letters and the line height.
SIZE MeasureBaseUnits(GtkWidget* window);
// Runs one pending GTK event; false when none was waiting.
bool RunPendingToolkitEvent();
// Sends every request made so far to the display and waits until it has
// done them, so that a dialog destroyed is gone from the screen at once.
void FinishToolkitRequests();
// Blocks until a GTK event arrives or a few milliseconds pass (for SDL).
void WaitForToolkitEvent();

// --- The dialog window (dialog_window.cpp) ---------------------------------

struct DialogState {
  HWND owner = nullptr;
  GtkWidget* window = nullptr;  // the GTK top-level
  GtkWidget* fixed = nullptr;   // where the controls stand, in client pixels
  GdkWindow* ownerWindow = nullptr;  // the owner's native window, which the dialog stays above
  SIZE baseUnits{};             // pixels per 4 horizontal and 8 vertical dialog units
  bool ended = false;
  INT_PTR result = 0;
};

// A rectangle in the dialog's units, in its client pixels.
RECT DialogUnitsToPixels(const DialogState& state, const RECT& units);
// The state of a dialog window, or null for any other window.
DialogState* DialogStateOf(HWND window);
// Creates the dialog and its controls from the template and sends
// WM_INITDIALOG; hidden until shown. Null when a control cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                              LPARAM initParam);
// Shows the dialog on screen, where its template and owner place it.
void ShowDialogWindow(HWND dialog);

// --- Controls (dialog_button.cpp, dialog_static.cpp, dialog_combo_box.cpp) -

// What every control keeps: its widget inside the dialog's GTK window.
struct ControlState {
  virtual ~ControlState() = default;
  GtkWidget* widget = nullptr;
};

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterComboBoxClass();

// The control's state, kept in its first window word.
ControlState* ControlStateOf(HWND control);
// Puts a new control's widget into its dialog at the control's rectangle and
// keeps state in the control (which then owns it); false when the parent is
// no dialog.
bool AttachControlWidget(HWND control, ControlState* state);
// The dialog a control stands in, or null.
DialogState* ParentDialogState(HWND control);
// The messages every control handles alike (enabling, showing, destruction);
// true when message was one of them.
bool HandleControlMessage(HWND control, UINT message, WPARAM wParam, LRESULT* result);
// Tells the control's parent of a change the player made.
void NotifyParent(HWND control, WORD notification);
// The widget that takes the player to a control by its label's mnemonic.
GtkWidget* MnemonicTarget(HWND control);
