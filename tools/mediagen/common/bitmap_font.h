// The game's own small bitmap font: 5 by 8 dots per character, drawn into
// pictures at any size with smoothed edges. It covers digits, both cases of
// letters and the few marks the glyph grid needs.
#pragma once

#include "tools/mediagen/common/image.h"

namespace mediagen {

struct GlyphStyle {
  Color fill{1, 1, 1, 1};
  Color outline{0, 0, 0, 0.85f};
  float outlineWidth = 0;  // in output pixels; 0 draws no outline
  float boldness = 0;      // widens the strokes, in dots
};

// True when the font has a picture for the character.
bool HasGlyph(char c);
// Draws c stretched over the box (x, y, width, height) in pixels.
void DrawGlyph(Image& image, char c, float x, float y, float width, float height, const GlyphStyle& style);
// Draws a line of text with glyph boxes of the given size, advancing by width * spacing.
void DrawText(Image& image, const char* text, float x, float y, float width, float height, float spacing,
              const GlyphStyle& style);
// Draws a line set by the letters' own widths, as lettering is: every two
// neighbours have `gap` dots between their strokes, and a space is three dots
// more. x is where the first stroke starts.
void DrawSpacedText(Image& image, const char* text, float x, float y, float width, float height, float gap,
                    const GlyphStyle& style);
// The width in pixels from the first stroke of such a line to its last.
float SpacedTextWidth(const char* text, float width, float gap);

}  // namespace mediagen
