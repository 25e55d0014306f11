// The stock brushes a window class can take as its background.
#include <array>

#include "user_local.h"

namespace {

struct StockBrush {
  COLORREF color;
  bool hollow;
};

constexpr std::array<StockBrush, 6> kStockBrushes = {{
    {0x00FFFFFF, false},  // WHITE_BRUSH
    {0x00C0C0C0, false},  // LTGRAY_BRUSH
    {0x00808080, false},  // GRAY_BRUSH
    {0x00404040, false},  // DKGRAY_BRUSH
    {0x00000000, false},  // BLACK_BRUSH
    {0x00000000, true},   // NULL_BRUSH
}};

}  // namespace

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= static_cast<int>(kStockBrushes.size())) return nullptr;
  return const_cast<StockBrush*>(&kStockBrushes[index]);
}
