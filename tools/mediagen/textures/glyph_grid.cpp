// The glyph grids: 10 columns by 8 rows of cells, each cell holding the
// character that the game's glyph coding maps to it.
#include <algorithm>

#include "tools/mediagen/common/bitmap_font.h"
#include "tools/mediagen/textures/texture_painters.h"

namespace mediagen {
namespace {

constexpr int GridColumns = 10, GridRows = 8;

// The character whose picture goes into cell index g (row * 10 + column).
// Index 39 is the blank between words; cells left at 0 stay transparent.
char CellCharacter(int g) {
  if (g <= 9) return static_cast<char>('0' + g);
  if (g <= 35) return static_cast<char>('A' + g - 10);
  if (g == 36) return '[';  // the name letter after Z
  if (g >= 42 && g <= 67) return static_cast<char>('a' + g - 42);
  if (g == 68) return '{';
  if (g == 70) return '}';
  if (g == 71) return '~';
  return 0;
}

}  // namespace

Image PaintGlyphGrid(int frame) {
  const int side = frame == 0 ? 256 : 512;
  Image image(side, side);
  const float cellWidth = static_cast<float>(side) / GridColumns, cellHeight = static_cast<float>(side) / GridRows;
  // Linear filtering reaches across cell edges: keep a clear margin in every cell.
  const float margin = std::max(4.5f, cellWidth * 0.14f);
  GlyphStyle style;
  style.fill = frame == 0 ? Rgb(0xFFF0A0) : Rgb(0xFFFFFF);
  style.outline = {0.05f, 0.03f, 0.1f, 0.9f};
  style.outlineWidth = cellWidth * 0.06f;
  style.boldness = 0.12f;
  for (int g = 0; g < GridColumns * GridRows; ++g) {
    const char c = CellCharacter(g);
    if (c == 0) continue;
    const float x = static_cast<float>(g % GridColumns) * cellWidth, y = static_cast<float>(g / GridColumns) * cellHeight;
    DrawGlyph(image, c, x + margin, y + margin, cellWidth - 2 * margin, cellHeight - 2 * margin, style);
  }
  return image;
}

}  // namespace mediagen
