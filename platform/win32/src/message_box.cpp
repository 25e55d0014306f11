// Message boxes through SDL. Every box's text also goes to stderr, and the
// setting KARNOBY_MESSAGEBOX=auto answers each box with its default button
// without showing it, so that runs without anyone to answer never hang.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "user_local.h"

namespace {

struct ButtonSet {
  std::vector<int> ids;
  std::vector<const char*> labels;
  int cancelId;  // what Esc and the close box answer
};

ButtonSet ButtonsFor(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDRETRY, IDIGNORE}, {"Abort", "Retry", "Ignore"}, IDABORT};
    case MB_YESNOCANCEL: return {{IDYES, IDNO, IDCANCEL}, {"Yes", "No", "Cancel"}, IDCANCEL};
    case MB_YESNO: return {{IDYES, IDNO}, {"Yes", "No"}, IDNO};
    case MB_RETRYCANCEL: return {{IDRETRY, IDCANCEL}, {"Retry", "Cancel"}, IDCANCEL};
    default: return {{IDOK}, {"OK"}, IDOK};
  }
}

size_t DefaultIndex(UINT type, const ButtonSet& buttons) {
  const size_t index = (type >> 8) & 0xF;
  return index < buttons.ids.size() ? index : 0;
}

Uint32 SdlIconFlag(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION: return SDL_MESSAGEBOX_INFORMATION;
    default: return 0;
  }
}

bool AnswersAutomatically() {
  const char* setting = std::getenv("KARNOBY_MESSAGEBOX");
  return setting != nullptr && std::strcmp(setting, "auto") == 0;
}

SDL_Window* OwnerSdlWindow(HWND owner) {
  while (IsLiveWindow(owner) && owner->parent != nullptr) owner = owner->parent;
  return IsLiveWindow(owner) ? owner->sdlWindow : nullptr;
}

// The id of the button pressed, or -1 when SDL could not show the box.
int ShowSdlBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type, const ButtonSet& buttons) {
  std::vector<SDL_MessageBoxButtonData> data;
  const size_t defaultIndex = DefaultIndex(type, buttons);
  for (size_t i = 0; i < buttons.ids.size(); ++i) {
    Uint32 flags = 0;
    if (i == defaultIndex) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons.ids[i] == buttons.cancelId) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, buttons.ids[i], buttons.labels[i]});
  }
  const SDL_MessageBoxData box{SdlIconFlag(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                               OwnerSdlWindow(owner),
                               caption,
                               text,
                               static_cast<int>(data.size()),
                               data.data(),
                               nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "message box could not be shown: %s\n", SDL_GetError());
    return -1;
  }
  // Closing the box without a button counts as its cancel answer.
  return pressed >= 0 ? pressed : buttons.cancelId;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const char* shownText = text != nullptr ? text : "";
  const char* shownCaption = caption != nullptr ? caption : "Error";
  std::fprintf(stderr, "[%s] %s\n", shownCaption, shownText);
  const ButtonSet buttons = ButtonsFor(type);
  const int defaultAnswer = buttons.ids[DefaultIndex(type, buttons)];
  if (AnswersAutomatically()) return defaultAnswer;
  const int pressed = ShowSdlBox(owner, shownText, shownCaption, type, buttons);
  return pressed >= 0 ? pressed : defaultAnswer;
}
