// Dialog templates as the resources hold them: a text with one DIALOG line
// (position, size, caption, font and styles) and one line per control (kind,
// id, position, size, text and styles), in dialog units.
#include <cstdlib>
#include <sstream>

#include "dialog_local.h"

namespace {

// Turns the text of a dialog resource into a DialogTemplate. LoadDialogTemplate finds the resource
// and hands its bytes to ParseDialogTemplate, which cuts each line into tokens and gives them to
// the parser for the dialog line or for a control line. Those share the helpers for numbers,
// rectangles and styles. The first bad line ends the parse with false, and the output may then be
// partly filled.
struct Token {
  std::string text;
  bool quoted;
};

// Blank-separated words and double-quoted texts; false for an open quote.
bool SplitLine(const std::string& line, std::vector<Token>* tokens) {
  size_t at = 0;
  while (at < line.size()) {
    // A carriage return counts as a blank, so lines that end in CR LF parse like the others.
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      ++at;
    } else if (line[at] == '"') {
      const size_t close = line.find('"', at + 1);
      if (close == std::string::npos) return false;
      // The quotes are dropped but remembered in the flag, so "" gives an empty quoted token, and
      // a quoted word is not mistaken for a style or a number.
      tokens->push_back({line.substr(at + 1, close - at - 1), true});
      at = close + 1;
    } else {
      // A quote also ends a bare word: LTEXT"Name" gives two tokens. The word has at least one
      // character, since blanks and quotes were handled above.
      const size_t end = line.find_first_of(" \t\r\"", at);
      const size_t stop = end == std::string::npos ? line.size() : end;
      tokens->push_back({line.substr(at, stop - at), false});
      at = stop;
    }
  }
  return true;
}

struct NamedStyle {
  const char* name;
  DWORD value;
};

constexpr NamedStyle kStyles[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_CENTER", DS_CENTER},
    {"DS_SETFONT", DS_SETFONT},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE},
    {"CBS_SIMPLE", CBS_SIMPLE},
    {"CBS_DROPDOWN", CBS_DROPDOWN},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"CBS_SORT", CBS_SORT},
};

// Several kinds share one window class and differ only in the style they start with; the
// template's own styles are added to it.
struct ControlKind {
  const char* name;
  const char* className;
  DWORD style;
};

constexpr ControlKind kKinds[] = {
    {"GROUPBOX", "BUTTON", BS_GROUPBOX},
    {"LTEXT", "STATIC", SS_LEFT},
    {"CTEXT", "STATIC", SS_CENTER},
    {"RTEXT", "STATIC", SS_RIGHT},
    {"COMBOBOX", "COMBOBOX", 0},
    {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON},
};

// Adds the named bits to *style and leaves those already there. Names must match exactly.
bool StyleNamed(const Token& token, DWORD* style) {
  if (token.quoted) return false;
  for (const NamedStyle& named : kStyles) {
    if (token.text == named.name) {
      *style |= named.value;
      return true;
    }
  }
  return false;
}

// Having no tokens from first on is fine and adds nothing; one unknown name fails the whole line.
bool StylesFrom(const std::vector<Token>& tokens, size_t first, DWORD* style) {
  for (size_t i = first; i < tokens.size(); ++i) {
    if (!StyleNamed(tokens[i], style)) return false;
  }
  return true;
}

// A number of the template's 16-bit range.
bool NumberFrom(const Token& token, LONG* value) {
  if (token.quoted || token.text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(token.text.c_str(), &end, 10);
  // A leftover character such as the x in 12x is refused. Values too big for long are clamped by
  // strtol and so still fall outside the range.
  if (*end != '\0' || number < -32768 || number > 32767) return false;
  *value = static_cast<LONG>(number);
  return true;
}

// Four numbers from tokens[first]: x, y, width and height.
bool UnitsFrom(const std::vector<Token>& tokens, size_t first, RECT* units) {
  LONG x = 0, y = 0, width = 0, height = 0;
  // The size test comes first, so that the short-circuit keeps the four token reads in range. The
  // rectangle stores edges, not sizes: 10 20 50 14 becomes left 10, top 20, right 60, bottom 34.
  if (tokens.size() < first + 4 || !NumberFrom(tokens[first], &x) || !NumberFrom(tokens[first + 1], &y) ||
      !NumberFrom(tokens[first + 2], &width) || !NumberFrom(tokens[first + 3], &height) || width < 0 || height < 0) {
    return false;
  }
  *units = {x, y, x + width, y + height};
  return true;
}

// DIALOG x y width height "caption" "font face" points styles...
bool ParseDialogLine(const std::vector<Token>& tokens, DialogTemplate* out) {
  LONG points = 0;
  if (tokens.size() < 8 || !UnitsFrom(tokens, 1, &out->units) || !tokens[5].quoted || !tokens[6].quoted ||
      !NumberFrom(tokens[7], &points) || points <= 0) {
    return false;
  }
  out->caption = tokens[5].text;
  out->fontFace = tokens[6].text;
  out->fontPoints = static_cast<int>(points);
  // Styles start at the ninth token; a line of exactly eight has none and still succeeds.
  return StylesFrom(tokens, 8, &out->style);
}

// <kind> id x y width height "text" styles..., with '-' for no id.
bool ParseControlLine(const std::vector<Token>& tokens, DialogTemplate* out) {
  const ControlKind* kind = nullptr;
  // Reading tokens[0] relies on the caller having skipped empty lines.
  for (const ControlKind& candidate : kKinds) {
    if (!tokens[0].quoted && tokens[0].text == candidate.name) kind = &candidate;
  }
  if (kind == nullptr || tokens.size() < 7 || !tokens[6].quoted) return false;
  DialogItemTemplate item;
  // Stays -1 when the line gives '-' for the id; an explicit id must be zero or more.
  LONG id = -1;
  if (tokens[1].text != "-" && (!NumberFrom(tokens[1], &id) || id < 0)) return false;
  if (!UnitsFrom(tokens, 2, &item.units)) return false;
  item.className = kind->className;
  item.style = kind->style;
  item.id = static_cast<int>(id);
  item.text = tokens[6].text;
  // The item is appended only after its styles parse, so a bad line leaves no half-read control in
  // the list.
  if (!StylesFrom(tokens, 7, &item.style)) return false;
  out->items.push_back(item);
  return true;
}

}  // namespace

bool ParseDialogTemplate(const char* text, size_t size, DialogTemplate* out) {
  if (text == nullptr) return false;
  std::istringstream lines(std::string(text, size));
  std::string line;
  bool sawDialog = false;
  *out = DialogTemplate{};
  while (std::getline(lines, line)) {
    std::vector<Token> tokens;
    if (!SplitLine(line, &tokens)) return false;
    // Looking at text[0] is valid because an unquoted token is never empty; the quoted test before
    // it keeps "" away.
    if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#')) continue;
    // The dialog line comes first and once; controls follow it.
    const bool isDialog = !tokens[0].quoted && tokens[0].text == "DIALOG";
    // Equal flags mean a wrong order: a control before the dialog line gives false and false, a
    // second dialog line gives true and true.
    if (isDialog == sawDialog) return false;
    if (!(isDialog ? ParseDialogLine(tokens, out) : ParseControlLine(tokens, out))) return false;
    sawDialog = true;
  }
  // A text with only blanks and # lines has no dialog and fails here.
  return sawDialog;
}

bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out) {
  HRSRC resource = FindResourceA(instance, name, RT_DIALOG);
  if (resource == nullptr) return false;
  const auto* text = static_cast<const char*>(LockResource(LoadResource(instance, resource)));
  // Null text from LockResource is refused by the parser too, and ends in the same log message. A
  // resource that was not found returned earlier without one.
  if (!ParseDialogTemplate(text, SizeofResource(instance, resource), out)) {
    SDL_Log("dialog template resource is malformed");
    return false;
  }
  return true;
}
