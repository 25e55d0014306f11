// Bounded appends for the device text and the message-box texts.
#include "shell/bounded_append.h"

#include <cstring>

void AppendBounded(char* out, size_t outBytes, const char* text) {
  if (out == nullptr || outBytes == 0 || text == nullptr) return;
  size_t length = strnlen(out, outBytes - 1);
  for (size_t i = 0; text[i] != '\0'; ++i) {
    // A lead byte needs room for its trail byte too.
    const size_t needed = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
    if (length + needed > outBytes - 1) break;
    for (size_t k = 0; k < needed; ++k) out[length++] = text[i + k];
    i += needed - 1;
  }
  out[length] = '\0';
}
