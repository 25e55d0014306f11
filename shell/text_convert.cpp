// Text conversion and bounded copies.
#include "shell/text_convert.h"

#include <cstring>

// Converts and copies text into buffers of fixed size, the wide variants all ending in AnsiToWide.
HRESULT AnsiToWide(WCHAR* out, const char* in, int outChars) {
  if (out == nullptr || in == nullptr || outChars < 1) return E_INVALIDARG;
  const int written = MultiByteToWideChar(CP_ACP, 0, in, -1, out, outChars);
  // A conversion that runs out of room may leave no terminator, so the last unit is cleared before
  // the result is judged.
  out[outChars - 1] = 0;
  return written == 0 ? E_FAIL : S_OK;
}

HRESULT TextToWide(WCHAR* out, const char* in, int outChars) { return AnsiToWide(out, in, outChars); }

HRESULT TextToWideBytes(WCHAR* out, const char* in, int outBytes) {
  // 7 bytes give 3 units; 1 byte gives 0, which AnsiToWide rejects.
  return TextToWide(out, in, outBytes / 2);
}

HRESULT CopyBounded(char* out, const char* in, int outBytes) {
  if (out == nullptr || in == nullptr || outBytes < 1) return E_INVALIDARG;
  // strncpy writes no terminator when the text fills the buffer.
  std::strncpy(out, in, static_cast<std::size_t>(outBytes));
  out[outBytes - 1] = '\0';
  return S_OK;
}
