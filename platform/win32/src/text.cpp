// Conversion between the narrow text of file names and UTF-16, and
// comparison. Narrow text here is what the file system holds: UTF-8, with
// any byte that is not part of a well-formed sequence carried through as
// the lone low surrogate U+DC80 to U+DCFF, so every name comes back as the
// same bytes.
#include <cstring>

#include "kernel_local.h"

namespace {

constexpr char32_t EscapedByteBase = 0xDC00;
constexpr char32_t Replacement = 0xFFFD;

// Converted pieces go into out whole or not at all; with no room given
// (capacity 0) they are only counted.
template <typename Unit>
class BoundedOutput {
 public:
  BoundedOutput(Unit* out, int capacity) : out_(out), capacity_(capacity) {}

  bool Put(const Unit* piece, int length) {
    if (capacity_ > 0) {
      if (length > capacity_ - written_) return false;
      std::memcpy(out_ + written_, piece, sizeof(Unit) * length);
    }
    written_ += length;
    return true;
  }
  int Written() const { return written_; }

 private:
  Unit* out_;
  int capacity_;
  int written_ = 0;
};

int Overflow() {
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return 0;
}

// The length of the well-formed UTF-8 sequence at the start of in (at most
// available bytes) and its code point; 0 when there is none there.
int DecodeSequence(const unsigned char* in, int available, char32_t& code) {
  const unsigned char lead = in[0];
  int length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (length > available) return 0;
  for (int i = 1; i < length; ++i) {
    if ((in[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (in[i] & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

int EncodeUtf16(char32_t code, WCHAR (&units)[2]) {
  if (code < 0x10000) {
    units[0] = static_cast<WCHAR>(code);
    return 1;
  }
  units[0] = static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
  units[1] = static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
  return 2;
}

int EncodeUtf8(char32_t code, char (&bytes)[4]) {
  if (code < 0x80) {
    bytes[0] = static_cast<char>(code);
    return 1;
  }
  int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
  static constexpr unsigned char LeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (int i = length - 1; i > 0; --i, code >>= 6) bytes[i] = static_cast<char>(0x80 | (code & 0x3F));
  bytes[0] = static_cast<char>(LeadMarks[length] | code);
  return length;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR in, int inLength, LPWSTR out, int outChars) {
  if (codePage != CP_ACP || in == nullptr || inLength < -1 || outChars < 0 || (outChars > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int bytes = inLength == -1 ? static_cast<int>(std::strlen(in)) + 1 : inLength;
  const auto* text = reinterpret_cast<const unsigned char*>(in);
  BoundedOutput<WCHAR> output(out, outChars);
  for (int at = 0; at < bytes;) {
    char32_t code = 0;
    int used = DecodeSequence(text + at, bytes - at, code);
    if (used == 0) {
      code = EscapedByteBase + text[at];
      used = 1;
    }
    WCHAR units[2];
    if (!output.Put(units, EncodeUtf16(code, units))) return Overflow();
    at += used;
  }
  return output.Written();
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR in, int inLength, LPSTR out, int outBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  // UTF-8 has no default character: like Windows for UTF-8, both must be null.
  if (codePage != CP_ACP || in == nullptr || inLength < -1 || outBytes < 0 || (outBytes > 0 && out == nullptr) ||
      defaultChar != nullptr || usedDefaultChar != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int units = inLength;
  if (units == -1) {
    for (units = 0; in[units] != 0;) ++units;
    ++units;
  }
  BoundedOutput<char> output(out, outBytes);
  for (int at = 0; at < units; ++at) {
    char32_t code = in[at];
    char bytes[4];
    int length = 0;
    if (IsHighSurrogate(code) && at + 1 < units && IsLowSurrogate(in[at + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (in[++at] - 0xDC00);
      length = EncodeUtf8(code, bytes);
    } else if (code >= EscapedByteBase + 0x80 && code <= EscapedByteBase + 0xFF) {
      bytes[0] = static_cast<char>(code - EscapedByteBase);
      length = 1;
    } else {
      length = EncodeUtf8(IsHighSurrogate(code) || IsLowSurrogate(code) ? Replacement : code, bytes);
    }
    if (!output.Put(bytes, length)) return Overflow();
  }
  return output.Written();
}

BOOL IsDBCSLeadByte(BYTE) { return FALSE; }

int lstrcmpA(LPCSTR a, LPCSTR b) {
  // A null text sorts before every other, as an empty one would.
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "");
}
