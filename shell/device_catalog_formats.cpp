// The channel widths of the formats the catalogue meets, and the order of
// display modes.
#include <cstdint>

#include "shell/device_catalog.h"

// Tables that turn a format into bit counts for the catalogue's minimum checks, and the comparison
// that sorts its display modes. Where the colour channels differ in width the narrowest counts:
// R5G6B5 gives 5 and R3G3B2 gives 2. An unlisted format gives 0, so it fails any minimum above 0.
UINT FormatColourBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      return 5;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
      return 4;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8R3G3B2:
      return 2;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
      return 10;
    default:
      return 0;
  }
}

UINT FormatAlphaBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8R3G3B2:
      return 8;
    case D3DFMT_A1R5G5B5:
      return 1;
    case D3DFMT_A4R4G4B4:
      return 4;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
      return 2;
    default:
      return 0;
  }
}

UINT FormatDepthBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D32:
      return 32;
    case D3DFMT_D15S1:
      return 15;
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
      return 24;
    case D3DFMT_D16:
      return 16;
    default:
      return 0;
  }
}

UINT FormatStencilBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D15S1:
      return 1;
    case D3DFMT_D24S8:
      return 8;
    case D3DFMT_D24X4S4:
      return 4;
    default:
      return 0;
  }
}

namespace {

template <typename T>
int Order(T a, T b) {
  // Compares rather than subtracts, since the difference of two unsigned sizes such as 640 and 800
  // would wrap to a large positive number.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// The first field that differs decides. At 800 by 600, X8R8G8B8 (22) at 75 Hz comes before R5G6B5
// (23) at 60 Hz, because the format is compared before the refresh rate.
int CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  if (const int byWidth = Order(a.Width, b.Width); byWidth != 0) return byWidth;
  if (const int byHeight = Order(a.Height, b.Height); byHeight != 0) return byHeight;
  const int byFormat = Order(static_cast<std::int32_t>(a.Format), static_cast<std::int32_t>(b.Format));
  if (byFormat != 0) return byFormat;
  return Order(a.RefreshRate, b.RefreshRate);
}
