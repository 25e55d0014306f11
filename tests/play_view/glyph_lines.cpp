// Glyph lines read back from recorded draws.
#include "tests/play_view/glyph_lines.h"

#include <cmath>

namespace play_view_test {
namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// A glyph quad spans one cell: a tenth of the texture across.
bool IsGlyph(const RecordedDraw& draw) {
  return draw.type == D3DPT_TRIANGLESTRIP && draw.vertices.size() == 4 &&
         Near(draw.vertices[0].u - draw.vertices[1].u, 0.1f);
}

char GlyphCharacter(const RecordedDraw& draw) {
  const int column = static_cast<int>(std::lround(draw.vertices[1].u * 10.0f));
  const int row = static_cast<int>(std::lround(draw.vertices[2].v * 8.0f));
  const int index = row * 10 + column;
  return index < 10 ? static_cast<char>('0' + index) : static_cast<char>(index + 55);
}

bool Continues(const GlyphLine& line, const RecordedDraw& draw, float x, float z, float width) {
  return Near(line.z, z) && Near(line.width, width) && line.texture == draw.texture &&
         Near(line.x - static_cast<float>(line.text.size()) * width, x);
}

}  // namespace

std::vector<GlyphLine> ReadGlyphLines(const std::vector<RecordedDraw>& draws) {
  std::vector<GlyphLine> lines;
  for (const RecordedDraw& draw : draws) {
    if (!IsGlyph(draw)) continue;
    const float x = draw.world._41;
    const float z = draw.world._43;
    const float width = draw.vertices[1].x - draw.vertices[0].x;
    const float height = draw.vertices[0].z - draw.vertices[2].z;
    if (lines.empty() || !Continues(lines.back(), draw, x, z, width)) {
      lines.push_back({"", x, z, width, height, draw.texture, draw.zFunc});
    }
    lines.back().text += GlyphCharacter(draw);
  }
  return lines;
}

const GlyphLine* LineAt(const std::vector<GlyphLine>& lines, float z) {
  for (const GlyphLine& line : lines) {
    if (Near(line.z, z)) return &line;
  }
  return nullptr;
}

}  // namespace play_view_test
