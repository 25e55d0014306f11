// Reads the lines of glyph text back out of a recording device's draws: each
// glyph is a strip of two triangles whose texture coordinates name its cell
// and whose world transform places it.
#pragma once

#include <string>
#include <vector>

#include "media/quad_vertex.h"
#include "tests/support/recording_device.h"

namespace play_view_test {

using karnoby_test::RecordedDraw;

struct GlyphLine {
  std::string text;  // digits as '0'-'9', every other glyph as its character (index + 55)
  float x;           // the first glyph's centre
  float z;
  float width;
  float height;
  IDirect3DBaseTexture9* texture;
  DWORD zFunc;
};

// Consecutive glyphs of one size, each one width further towards -x, make a line.
std::vector<GlyphLine> ReadGlyphLines(const std::vector<RecordedDraw>& draws);

// The line whose first glyph is centred at z; null when there is none.
const GlyphLine* LineAt(const std::vector<GlyphLine>& lines, float z);

}  // namespace play_view_test
