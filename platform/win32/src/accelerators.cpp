// Accelerator tables, from the program's resources or built in code, and
// their translation of key presses into WM_COMMAND.
#include <algorithm>
#include <sstream>
#include <string>

#include "user_local.h"

struct HACCEL__ {
  std::vector<ACCEL> entries;
};

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
// Access is not locked.
std::vector<HACCEL>& Tables() {
  static std::vector<HACCEL> tables;
  return tables;
}

// Compares addresses without reading through the handle, so a destroyed or foreign pointer can be
// tested too.
bool IsLiveTable(HACCEL table) {
  const auto& tables = Tables();
  return table != nullptr && std::find(tables.begin(), tables.end(), table) != tables.end();
}

bool ParseModifiers(const std::string& text, BYTE* flags) {
  *flags = FVIRTKEY | FNOINVERT;
  // A lone "-" stands for no modifiers and keeps the field count at three.
  if (text == "-") return true;
  std::istringstream parts(text);
  std::string part;
  while (std::getline(parts, part, '+')) {
    if (part == "ALT") {
      *flags |= FALT;
    } else if (part == "SHIFT") {
      *flags |= FSHIFT;
    } else if (part == "CONTROL") {
      *flags |= FCONTROL;
    } else {
      return false;
    }
  }
  return true;
}

// One entry per line: key, modifiers, command; '#' starts a comment.
bool ParseTable(const char* text, DWORD size, std::vector<ACCEL>* entries) {
  std::istringstream lines(std::string(text, size));
  std::string line;
  while (std::getline(lines, line)) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string key;
    std::string modifiers;
    unsigned long command = 0;
    if (!(fields >> key)) continue;
    ACCEL entry{};
    // The command must fit the 16-bit cmd field. One bad line rejects the whole table; fields
    // after the third are ignored.
    if (!(fields >> modifiers >> command) || command > 0xFFFF || !ParseModifiers(modifiers, &entry.fVirt)) {
      return false;
    }
    entry.key = static_cast<WORD>(VirtualKeyFromName(key));
    entry.cmd = static_cast<WORD>(command);
    if (entry.key == 0) return false;
    entries->push_back(entry);
  }
  // A table with nothing but blanks and comments counts as malformed.
  return !entries->empty();
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  // The list holds plain pointers; DestroyAcceleratorTable does the matching delete.
  auto* table = new HACCEL__{std::move(entries)};
  Tables().push_back(table);
  return table;
}

bool ModifiersMatch(const ACCEL& entry, const MSG& message) {
  // Bit 29 of a key message's lParam says Alt was down, so Alt comes from the message itself,
  // while Shift and Control come from the key state.
  const bool alt = (message.lParam & (LPARAM{1} << 29)) != 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // Modifiers must match exactly: an entry for CONTROL alone does not fire while Shift is also
  // held.
  return alt == ((entry.fVirt & FALT) != 0) && shift == ((entry.fVirt & FSHIFT) != 0) &&
         control == ((entry.fVirt & FCONTROL) != 0);
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR tableName) {
  HRSRC resource = FindResourceA(instance, tableName, RT_ACCELERATOR);
  if (resource == nullptr) return nullptr;
  const auto* text = static_cast<const char*>(LockResource(LoadResource(instance, resource)));
  std::vector<ACCEL> entries;
  if (text == nullptr || !ParseTable(text, SizeofResource(instance, resource), &entries)) {
    SDL_Log("accelerator table resource is malformed");
    return nullptr;
  }
  return NewTable(std::move(entries));
}

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (entries == nullptr || count <= 0) return nullptr;
  return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (!IsLiveTable(table)) return FALSE;
  // The handle leaves the list before the delete, so IsLiveTable refuses it from then on.
  auto& tables = Tables();
  tables.erase(std::remove(tables.begin(), tables.end(), table), tables.end());
  delete table;
  return TRUE;
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message) {
  if (!IsLiveWindow(window) || !IsLiveTable(table) || message == nullptr) return 0;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  for (const ACCEL& entry : table->entries) {
    // Entries without FVIRTKEY, which a table built in code may hold, are passed over. The first
    // match wins, so order matters among duplicates.
    if ((entry.fVirt & FVIRTKEY) != 0 && entry.key == message->wParam && ModifiersMatch(entry, *message)) {
      // The window procedure runs before this returns and may destroy the table, so the loop must
      // not go on afterwards. Command 0x0123 arrives as wParam 0x00010123.
      SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
      return 1;
    }
  }
  return 0;
}
