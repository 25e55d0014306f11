// Glyph lines read back from recorded draws.
#include "tests/play_view/glyph_lines.h"

#include <cmath>

namespace play_view_test {
namespace {

// The tolerance is absolute, 0.001, which absorbs float rounding in positions, sizes and texture
// coordinates alike.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// A glyph quad spans one cell: a tenth of the texture across.
bool IsGlyph(const RecordedDraw& draw) {
  if (draw.type != D3DPT_TRIANGLESTRIP) return false;
  const std::span<const QuadVertex> corners = draw.Vertices<QuadVertex>();
  // Corner 0 holds the right edge, so its u is the larger. Wider strips fail here, such as a life
  // icon, which spans 0.5.
  return corners.size() == 4 && Near(corners[0].u - corners[1].u, 0.1f);
}

// Corner 1 gives the left edge and corner 2 the upper one; rounding absorbs float error. For u = 0
// and v = 0.125 the column is 0 and the row 1, so index 10 becomes 65, 'A'; index 7 becomes '7'.
char GlyphCharacter(std::span<const QuadVertex> corners) {
  const int column = static_cast<int>(std::lround(corners[1].u * 10.0f));
  const int row = static_cast<int>(std::lround(corners[2].v * 8.0f));
  const int index = row * 10 + column;
  return index < 10 ? static_cast<char>('0' + index) : static_cast<char>(index + 55);
}

// The next glyph is expected after those already read: a line from x = -13 with width 0.7 and
// three glyphs continues at -15.1.
bool Continues(const GlyphLine& line, const RecordedDraw& draw, float x, float z, float width) {
  return Near(line.z, z) && Near(line.width, width) && line.texture == draw.texture &&
         Near(line.x - static_cast<float>(line.text.size()) * width, x);
}

}  // namespace

std::vector<GlyphLine> ReadGlyphLines(const std::vector<RecordedDraw>& draws) {
  std::vector<GlyphLine> lines;
  for (const RecordedDraw& draw : draws) {
    if (!IsGlyph(draw)) continue;
    const std::span<const QuadVertex> corners = draw.Vertices<QuadVertex>();
    const float x = draw.Transform(D3DTS_WORLD)._41;
    const float z = draw.Transform(D3DTS_WORLD)._43;
    const float width = corners[1].x - corners[0].x;
    const float height = corners[0].z - corners[2].z;
    // Just the latest line can grow, so a line interrupted by glyphs from elsewhere comes back in
    // pieces. Texture and depth function are taken from its first glyph.
    if (lines.empty() || !Continues(lines.back(), draw, x, z, width)) {
      lines.push_back({"", x, z, width, height, draw.texture, draw.RenderState(D3DRS_ZFUNC)});
    }
    lines.back().text += GlyphCharacter(corners);
  }
  return lines;
}

// The result points into the given vector, so that must outlive it. The first match wins.
const GlyphLine* LineAt(const std::vector<GlyphLine>& lines, float z) {
  for (const GlyphLine& line : lines) {
    if (Near(line.z, z)) return &line;
  }
  return nullptr;
}

}  // namespace play_view_test
