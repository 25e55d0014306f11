// Conversion of single-byte text to UTF-16, and comparison.
#include <cstring>

#include "kernel_local.h"

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR in, int inLength, LPWSTR out, int outChars) {
  if (codePage != CP_ACP || in == nullptr || inLength < -1 || outChars < 0 || (outChars > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int units = inLength == -1 ? static_cast<int>(std::strlen(in)) + 1 : inLength;
  if (outChars == 0) return units;
  for (int i = 0; i < units && i < outChars; ++i) out[i] = static_cast<unsigned char>(in[i]);
  if (units > outChars) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return units;
}

BOOL IsDBCSLeadByte(BYTE) { return FALSE; }

int lstrcmpA(LPCSTR a, LPCSTR b) {
  // A null text sorts before every other, as an empty one would.
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "");
}
