// Modal dialogs: the owner disabled while the dialog's own loop takes the
// thread's messages (so the owner keeps painting) and GTK's events, until
// EndDialog.
#include "dialog_local.h"

namespace {

// A disabled window takes no input, and its close box does nothing.
bool IsRefusedByDisabledWindow(const MSG& message) {
  return message.message == WM_SYSCOMMAND && IsLiveWindow(message.hwnd) && !IsWindowEnabled(message.hwnd);
}

// One message of the thread's queue dispatched; false when none waited.
// WM_QUIT ends the dialog and is put back for the caller's own loop.
bool DispatchOneMessage(DialogState* state) {
  MSG message{};
  if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) return false;
  if (message.message == WM_QUIT) {
    state->ended = true;
    state->result = 0;
    PostQuitMessage(static_cast<int>(message.wParam));
    return true;
  }
  if (!IsRefusedByDisabledWindow(message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

bool DialogGoesOn(HWND dialog, HWND owner) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr || state->ended) return false;
  // A dialog dies with its owner.
  return owner == nullptr || IsLiveWindow(owner);
}

void RunModalLoop(HWND dialog, HWND owner) {
  while (DialogGoesOn(dialog, owner)) {
    if (DispatchOneMessage(DialogStateOf(dialog))) continue;
    if (RunPendingToolkitEvent()) continue;
    if (owner != nullptr) SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
    if (DialogGoesOn(dialog, owner)) WaitForToolkitEvent();
  }
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam) {
  DialogTemplate dialogTemplate;
  if (owner != nullptr && !IsLiveWindow(owner)) return -1;
  if (!LoadDialogTemplate(instance, templateName, &dialogTemplate)) return -1;
  if (!OpenDialogToolkit()) {
    SDL_Log("no display to show the dialog on");
    return -1;
  }
  const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  HWND dialog = CreateDialogFromTemplate(instance, dialogTemplate, owner, procedure, initParam);
  INT_PTR result = -1;
  if (dialog != nullptr) {
    // The procedure may have ended the dialog before it was ever shown.
    if (!DialogStateOf(dialog)->ended) ShowDialogWindow(dialog);
    RunModalLoop(dialog, owner);
    const DialogState* state = DialogStateOf(dialog);
    result = state != nullptr ? state->result : 0;
    DestroyWindow(dialog);
    // Nothing of the toolkit runs after this until the next dialog.
    FinishToolkitRequests();
  }
  if (ownerWasEnabled && IsLiveWindow(owner)) {
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr) return FALSE;
  state->ended = true;
  state->result = result;
  return TRUE;
}
