// GDI of our Windows stand-in: device contexts over memory bitmaps and
// windows, DIB sections, fonts found through fontconfig and text drawn with
// FreeType, anti-aliased as GDI gives it to a bitmap.
#pragma once

#include "win_types.h"

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows run top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

#define RGB(r, g, b) \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c)&0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// Bitmaps.
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// Mapping modes: only MM_TEXT (one logical unit per pixel, y down) is offered.
constexpr int MM_TEXT = 1;

// GetDeviceCaps indices.
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Font weights, character sets, precisions, qualities and pitches.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD NONANTIALIASED_QUALITY = 3;
constexpr DWORD ANTIALIASED_QUALITY = 4;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD FIXED_PITCH = 1;
constexpr DWORD VARIABLE_PITCH = 2;

// Text alignment: horizontal and vertical parts combine.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// ExtTextOutA options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawTextA formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE only
constexpr UINT DT_BOTTOM = 0x0008;   // with DT_SINGLELINE only
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;

// Device contexts. A new memory context draws on a 1 by 1 stock bitmap until
// one is selected; every context starts with black text on an opaque white
// background in the system font, aligned left and top.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// A context that draws straight onto a top-level window's client area; what
// it draws shows at once. Null for child windows and for no window.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int SetMapMode(HDC dc, int mode);
// 96 dots per inch on every context, 32 bits per pixel.
int GetDeviceCaps(HDC dc, int index);

// A 32-bit BI_RGB bitmap whose zero-filled pixels the caller reads and writes
// directly (blue in the lowest byte); other depths and compressions fail.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

// A font: a negative height is the character height in pixels, a positive one
// the cell height, 0 a default size. An unknown face falls back to a similar
// one; only upright text is made (escapement and orientation 0) and the width
// must be 0 (the face's own proportions).
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);

// Selects a bitmap (memory contexts only) or a font and returns the previous
// one; null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails for stock objects and for objects selected into a context.
BOOL DeleteObject(HGDIOBJ object);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
UINT SetTextAlign(HDC dc, UINT align);

// cx is the sum of the characters' advances, cy the font's cell height.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// Draws single-byte (Windows-1252) text at (x, y) by the context's alignment.
// In opaque mode the characters' cells are filled with the background colour
// first; ETO_OPAQUE fills `rect` too, ETO_CLIPPED clips to it. `dx` may give
// each character's advance.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
// Lays text out in `rect` by the DT_ format and draws it (or, with
// DT_CALCRECT, only sets the rectangle's right and bottom to the text's
// extent); returns the text's height, 0 on failure. A count of -1 means a
// terminated string.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// number * numerator / denominator with a 64-bit product, rounded to nearest;
// -1 when the denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);
