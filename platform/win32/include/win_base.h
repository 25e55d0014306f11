// Kernel-side calls: files and paths, text conversion, timers and the
// read-only registry. Paths accept both '\' and '/' as separators.
#pragma once

#include "win_types.h"

// --- Errors -------------------------------------------------------------
// Calls that fail record why for the calling thread.

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MORE_DATA = 234;

DWORD GetLastError();
void SetLastError(DWORD error);

// --- Files and paths ----------------------------------------------------

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// The absolute, normalised form of name ("." and ".." resolved against the
// working folder), written with '/'. Returns its length without the
// terminator; when out holds fewer than that plus one bytes, the size needed
// (terminator included) and out untouched; 0 on failure. *filePart, when
// asked for, points at the text after the last separator, or is null when
// the path ends in one.
DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR out, LPSTR* filePart);
// The working folder, with the same size rules as GetFullPathNameA.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR out);

// Opens or creates a file (never a folder). Sharing, security, attributes
// and template are accepted and ignored. INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD creation,
                   DWORD flags, HANDLE templateFile);
// Synchronous only: overlapped must be null. At the end of the file a read
// succeeds with 0 bytes.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
// The low 32 bits of the size; the high ones go to *high when asked for.
DWORD GetFileSize(HANDLE file, LPDWORD high);
// Closes a handle from CreateFileA.
BOOL CloseHandle(HANDLE object);

// --- Text -----------------------------------------------------------------
// The ANSI code page is the file system's own text: UTF-8. A byte that is not
// part of a well-formed sequence becomes the lone surrogate U+DC80 to U+DCFF
// and turns back into the same byte, so every file name round-trips unchanged.

constexpr UINT CP_ACP = 0;

// Converts inLength bytes of in (-1: up to and with its terminator) to UTF-16.
// With outChars 0 it only counts. Returns the units written, or 0 when they
// do not fit (ERROR_INSUFFICIENT_BUFFER; out then holds the whole characters
// that fitted). Only CP_ACP is available.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR in, int inLength, LPWSTR out, int outChars);
// The way back: inLength units of in (-1: up to and with its terminator) to
// UTF-8, with the same counting and fitting rules. A lone surrogate other
// than an escaped byte becomes U+FFFD. UTF-8 has no default character, so
// defaultChar and usedDefaultChar must be null.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR in, int inLength, LPSTR out, int outBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
// No byte of UTF-8 begins a double-byte character of the old code pages.
BOOL IsDBCSLeadByte(BYTE byte);
// Compares two texts byte by byte: negative, 0 (equal) or positive.
int lstrcmpA(LPCSTR a, LPCSTR b);
#define lstrcmp lstrcmpA

// --- Timers ---------------------------------------------------------------

// Ticks per second of the monotonic counter; always available.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
// Milliseconds since its first use, wrapping after 49.7 days.
DWORD timeGetTime();
void Sleep(DWORD milliseconds);

// --- Registry (read only) ---------------------------------------------------
// Holds no keys of its own, so lookups fail as on a machine without the
// software that would have written them; tests add keys through
// registry_hooks.h. Key and value names compare without regard to case.

using LSTATUS = LONG;
using REGSAM = DWORD;
using PHKEY = HKEY*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_READ = 0x20019;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND when the key does not exist.
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// With data null only the size is reported. ERROR_MORE_DATA when *size is
// too small (with the size needed in *size); ERROR_FILE_NOT_FOUND for an
// unknown value.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LSTATUS RegCloseKey(HKEY key);
