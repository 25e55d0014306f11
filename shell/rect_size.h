// The size of a window or client rectangle.
#pragma once

#include <windows.h>

inline LONG RectWidth(const RECT& rect) { return rect.right - rect.left; }
inline LONG RectHeight(const RECT& rect) { return rect.bottom - rect.top; }
