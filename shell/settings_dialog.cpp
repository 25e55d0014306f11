// The display-settings dialog's life: construction over a working copy, the
// modal run, the dialog procedure and its command dispatch, and the copy
// handed back after OK.
#include "shell/settings_dialog.h"

#include "shell/text_convert.h"

// Ties a modal Windows dialog to one object. The constructor publishes the object in
// DialogInstance, RunModal passes Windows a static procedure, and that procedure forwards messages
// to the object. Initialize fills the adapter list alone; later choices arrive as commands, which
// Dispatch routes by control. Edits gather in the working copy until the caller asks for it.
DisplaySettingsDialog* DialogInstance = nullptr;

namespace {

constexpr int DescriptionBytes = 512;

}  // namespace

DisplaySettingsDialog::DisplaySettingsDialog(DeviceCatalog* catalog, const VideoSettings* settings)
    : catalog(catalog), working(*settings) {
  // This has to precede RunModal, since WM_INITDIALOG already arrives through the static procedure
  // while the dialog is being created.
  DialogInstance = this;
}

int DisplaySettingsDialog::RunModal(HWND parent) {
  // Blocks until EndDialog, whose second argument becomes the result.
  return static_cast<int>(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(DisplaySettingsDialogResource),
                                          parent, StaticDialogProc, 0));
}

void DisplaySettingsDialog::CopyOutSettings(VideoSettings* settings) const { *settings = working; }

INT_PTR DisplaySettingsDialog::StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // FALSE leaves a message to the dialog manager's default handling.
  return DialogInstance != nullptr ? DialogInstance->HandleDialogMessage(window, message, wParam, lParam) : FALSE;
}

BOOL DisplaySettingsDialog::HandleDialogMessage(HWND dialogWindow, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Initialize(dialogWindow);
      return TRUE;
    case WM_COMMAND:
      Dispatch(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// Fills the adapter list; the selection it posts unrolls every other list.
void DisplaySettingsDialog::Initialize(HWND dialogWindow) {
  // Stored first, because EndDialog and the control lookups need the handle.
  window = dialogWindow;
  // Without a format combination there is no adapter to restore, so 0, Direct3D's default adapter,
  // is preferred.
  const UINT currentOrdinal = working.CurrentCombo() != nullptr ? working.CurrentAdapterOrdinal() : 0;
  for (UINT i = 0; i < catalog->AdapterCount(); ++i) {
    AdapterRecord* adapter = catalog->Adapter(i);
    char description[DescriptionBytes];
    CopyBounded(description, adapter->identifier.Description, DescriptionBytes);
    // The item carries the record's address, so the catalogue's records must stay in place while
    // the dialog is open.
    AddChoice(ControlDisplayAdapter, reinterpret_cast<LPARAM>(adapter), description);
    if (adapter->ordinal == currentOrdinal)
      SelectChoiceByData(ControlDisplayAdapter, reinterpret_cast<LPARAM>(adapter));
  }
  SelectFirstIfNone(ControlDisplayAdapter);
}

void DisplaySettingsDialog::Dispatch(WORD control, WORD notification) {
  // Tested before the notification code, since these commands also come from the Enter and Esc
  // keys. The control's id becomes the dialog's result.
  if (control == IDOK || control == IDCANCEL) {
    EndDialog(window, control);
    return;
  }
  // Button clicks carry BN_CLICKED, so the radio pair must be handled before the filter for list
  // changes.
  if (control == ControlWindowed || control == ControlFullscreen) {
    ScreenModePicked();
    return;
  }
  // Combo boxes also report focus changes and dropping down; only a changed selection may refill
  // lists.
  if (notification != CBN_SELCHANGE) return;
  switch (control) {
    case ControlDisplayAdapter:
      AdapterPicked();
      break;
    case ControlRenderDevice:
      DevicePicked();
      break;
    case ControlAdapterFormat:
      AdapterFormatPicked();
      break;
    case ControlResolution:
      ResolutionPicked();
      break;
    case ControlRefreshRate:
      RefreshRatePicked();
      break;
    case ControlBackBufferFormat:
      BackBufferFormatPicked();
      break;
    case ControlDepthStencilFormat:
      DepthFormatPicked();
      break;
    case ControlMultisampleType:
      MultisampleTypePicked();
      break;
    case ControlMultisampleQuality:
      MultisampleQualityPicked();
      break;
    case ControlVertexProcessing:
      VertexProcessingPicked();
      break;
    case ControlPresentInterval:
      PresentIntervalPicked();
      break;
    default:
      break;
  }
}
