// Appending single-byte text to a fixed buffer without overrunning it.
#pragma once

#include <windows.h>

// Appends as much of text to the terminated text in out (outBytes bytes in
// all) as fits before the last byte, never splitting a double-byte
// character. The result is always terminated.
void AppendBounded(char* out, size_t outBytes, const char* text);
