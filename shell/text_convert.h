// Bounded copies of narrow text (the file system's UTF-8) and its conversion
// to UTF-16. Every output is terminated within its size, whatever the result.
#pragma once

#include <windows.h>

// in converted into at most outChars UTF-16 units, terminator included.
// E_INVALIDARG for a null text or outChars below 1; E_FAIL when the text
// does not fit (out then holds as much as fitted).
HRESULT AnsiToWide(WCHAR* out, const char* in, int outChars);
// The same as AnsiToWide.
HRESULT TextToWide(WCHAR* out, const char* in, int outChars);
// The same with the output's size in bytes: half of it, rounded down, in units.
HRESULT TextToWideBytes(WCHAR* out, const char* in, int outBytes);

// in copied into out, at most outBytes bytes with the bytes after the text
// zeroed and the last byte forced to 0. E_INVALIDARG for a null text or
// outBytes below 1.
HRESULT CopyBounded(char* out, const char* in, int outBytes);
