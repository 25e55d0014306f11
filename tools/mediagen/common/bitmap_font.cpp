// The dot pictures of the font and their smoothed drawing.
#include "tools/mediagen/common/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace mediagen {
namespace {

// The size of a glyph's box in dots; the drawing code divides the requested pixel width and height
// by these.
constexpr int Columns = 5, Rows = 8;

struct Glyph {
  char code;
  // Rows run from top to bottom, and '#' marks an inked dot. Each string must hold Columns
  // characters, because Dot and InkColumns index them without looking at the length. The last row
  // is mostly blank and leaves room for the tails of letters such as 'g' and 'p'.
  const char* rows[Rows];
};

// '{' is the menu cursor, '}' the colon, '~' the name-entry cursor and '[' a heart.
constexpr Glyph Glyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###.", "....."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###.", "....."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####", "....."}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####.", "....."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.", "....."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###.", "....."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###.", "....."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#...", "....."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###.", "....."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##..", "....."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####.", "....."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", "....."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###..", "....."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####", "....."}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#....", "....."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####", "....."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###.", "....."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##..", "....."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#", "....."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####", "....."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", "....."}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "....."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", "....."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#....", "....."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#", "....."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", "....."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####.", "....."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "....."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", "....."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#..", "....."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#.", "....."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#", "....."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", "....."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####", "....."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", "....."}},
    {'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####.", "....."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#....", ".###.", "....."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", "....."}},
    {'f', {"..##.", ".#...", "###..", ".#...", ".#...", ".#...", ".#...", "....."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", "....."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###.", "....."}},
    {'j', {"...#.", ".....", "..##.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "....."}},
    {'l', {"##...", ".#...", ".#...", ".#...", ".#...", ".#...", "..##.", "....."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "....."}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "####.", "#....", "#...."}},
    {'q', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", "....#"}},
    {'r', {".....", ".....", "#.##.", "##...", "#....", "#....", "#....", "....."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", "....."}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##.", "....."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#", "....."}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#..", "....."}},
    {'w', {".....", ".....", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#.", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
    {'y', {".....", ".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'z', {".....", ".....", "#####", "...#.", "..#..", ".#...", "#####", "....."}},
    {'{', {"#....", "##...", "###..", "####.", "###..", "##...", "#....", "....."}},
    {'}', {".....", ".##..", ".##..", ".....", ".##..", ".##..", ".....", "....."}},
    {'~', {".....", ".....", ".....", ".....", ".....", ".....", "#####", "#####"}},
    {'[', {".#.#.", "#####", "#####", ".###.", "..#..", ".....", ".....", "....."}},
};

// The pointer goes into the constant table, so it stays valid for the whole run. A space has no
// entry and gives null, which SetText treats as a gap.
const Glyph* FindGlyph(char c) {
  for (const Glyph& glyph : Glyphs) {
    if (glyph.code == c) return &glyph;
  }
  return nullptr;
}

float Dot(const Glyph& glyph, int column, int row) {
  // Anything outside the box counts as blank, so Field can sample beyond the edges, as it must for
  // outlines and bold strokes.
  if (column < 0 || row < 0 || column >= Columns || row >= Rows) return 0;
  return glyph.rows[row][column] == '#' ? 1.0f : 0.0f;
}

// The dot field sampled between dot centres, so that thresholding it rounds
// the corners and joins diagonal steps into strokes.
float Field(const Glyph& glyph, float u, float v) {
  // Dot centres lie at half positions: u = 2.5 is the middle of column 2 and gives fx = 2 with no
  // blending sideways.
  const float fx = u - 0.5f, fy = v - 0.5f;
  // Needs floor, not a plain cast: u = 0.2 gives fx = -0.3, which must fall in cell -1. A cast
  // would give 0 and a negative weight tx.
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  // Blends the four nearest dots by distance. Halfway between an inked and a blank column, with
  // the rows above and below alike, the result is 0.5, which is where Coverage puts the stroke's
  // edge.
  const float top = Dot(glyph, x0, y0) * (1 - tx) + Dot(glyph, x0 + 1, y0) * tx;
  const float bottom = Dot(glyph, x0, y0 + 1) * (1 - tx) + Dot(glyph, x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

// Stroke coverage at dot coordinates (u, v), widened by grow dots.
float Coverage(const Glyph& glyph, float u, float v, float grow, float edge) {
  float best = Field(glyph, u, v);
  if (grow > 0) {
    for (int i = 0; i < 8; ++i) {
      const float angle = static_cast<float>(i) * 0.785398f;
      // Widens the stroke by taking the strongest of eight samples on a circle of radius grow, an
      // eighth of a turn apart: a point is covered if ink lies about that far away.
      best = std::max(best, Field(glyph, u + std::cos(angle) * grow, v + std::sin(angle) * grow));
    }
  }
  // Turns the field into a soft threshold around 0.5. With edge = 0.2, a field of 0.4 gives 0, 0.5
  // gives 0.5 and 0.6 gives 1. The edge must not be 0; DrawGlyph keeps it at 0.05 or more.
  return std::clamp((best - 0.5f) / edge + 0.5f, 0.0f, 1.0f);
}

// The inked columns of a glyph: first and one past the last.
std::pair<int, int> InkColumns(const Glyph& glyph) {
  // Starts from an impossible range, so that the first inked dot sets both ends. 'I' has ink in
  // columns 1 to 3 and gives {1, 4}.
  int first = Columns, end = 0;
  for (const char* row : glyph.rows) {
    for (int column = 0; column < Columns; ++column) {
      if (row[column] != '#') continue;
      first = std::min(first, column);
      end = std::max(end, column + 1);
    }
  }
  return {first, end};
}

// Walks a line set by the letters' own widths, handing each glyph and the
// left edge of its box (in dots from the line's start) to place; returns the
// line's inked width in dots.
template <typename Place>
float SetText(const char* text, float gap, Place place) {
  constexpr float SpaceDots = 3;
  // The pen is where the next letter's ink begins, gap included; inked is where the last letter's
  // ink ended, without the gap.
  float pen = 0, inked = 0;
  for (const char* c = text; *c != 0; ++c) {
    const Glyph* glyph = FindGlyph(*c);
    if (glyph == nullptr) {
      // Moves the pen but not inked, so spaces at the end of a line add nothing to its width. Any
      // other character without a glyph takes up the same room.
      pen += SpaceDots + gap;
      continue;
    }
    const auto [first, end] = InkColumns(*glyph);
    // Shifts the box left by its blank columns, so that the ink itself starts at the pen.
    place(*c, pen - static_cast<float>(first));
    inked = pen + static_cast<float>(end - first);
    pen = inked + gap;
  }
  return inked;
}

}  // namespace

// False for a space too, although the text functions accept one and leave room for it.
bool HasGlyph(char c) { return FindGlyph(c) != nullptr; }

// The position is the top left corner of the glyph's box in pixels, not of its ink. A character
// without a glyph draws nothing.
void DrawGlyph(Image& image, char c, float x, float y, float width, float height, const GlyphStyle& style) {
  const Glyph* glyph = FindGlyph(c);
  if (glyph == nullptr) return;
  const float dotWidth = width / Columns, dotHeight = height / Rows;
  // The field goes from 0 to 1 over one dot, so dividing by the dot's pixel size makes the soft
  // edge about one pixel wide: 4-pixel dots give 0.25. The limits take over for dots under 2 or
  // over 20 pixels.
  const float edge = std::clamp(1.0f / std::min(dotWidth, dotHeight), 0.05f, 0.5f);
  // Coverage measures growth in dots, so the pixel width is converted by the shorter side of a
  // dot. In a box of 20 by 40 pixels the dots are 4 by 5, and an outline of 2 becomes 0.5 dots.
  const float outline = style.outlineWidth / std::min(dotWidth, dotHeight);
  // The outline spreads past the box, so the loops cover a margin of its width, rounded up, plus
  // one pixel.
  const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
  for (int py = static_cast<int>(y) - pad; py < static_cast<int>(y + height) + pad; ++py) {
    for (int px = static_cast<int>(x) - pad; px < static_cast<int>(x + width) + pad; ++px) {
      // Takes the middle of the pixel and turns it into dots from the box's corner. In the margin
      // u and v can be negative or beyond the last dot.
      const float u = (static_cast<float>(px) + 0.5f - x) / dotWidth, v = (static_cast<float>(py) + 0.5f - y) / dotHeight;
      if (style.outlineWidth > 0) {
        // Drawn before the fill at the same pixel, so the fill lies on top and the outline shows
        // around it. It grows from the bold stroke, which keeps its visible width independent of
        // boldness.
        image.Blend(px, py, style.outline, Coverage(*glyph, u, v, style.boldness + outline, edge));
      }
      image.Blend(px, py, style.fill, Coverage(*glyph, u, v, style.boldness, edge));
    }
  }
}

// Fixed spacing: each character moves on by width * spacing pixels, with or without a glyph. At a
// width of 10 and a spacing of 0.9 the third character starts at x + 18.
void DrawText(Image& image, const char* text, float x, float y, float width, float height, float spacing,
              const GlyphStyle& style) {
  for (size_t i = 0; i < std::strlen(text); ++i) {
    DrawGlyph(image, text[i], x + static_cast<float>(i) * width * spacing, y, width, height, style);
  }
}

// Runs the same SetText walk as DrawSpacedText, so the measured and drawn lines agree for equal
// text, width and gap. The gap is in dots, not pixels, and the result leaves out outline and
// boldness.
float SpacedTextWidth(const char* text, float width, float gap) {
  // The placing callback does nothing, as just the returned width counts: "HI" with a gap of 1 and
  // a width of 10 gives 9 * 10 / 5 = 18 pixels.
  return SetText(text, gap, [](char, float) {}) * width / Columns;
}

void DrawSpacedText(Image& image, const char* text, float x, float y, float width, float height, float gap,
                    const GlyphStyle& style) {
  const float dot = width / Columns;
  // SetText hands over box positions in dots, which are scaled to pixels here. The first visible
  // letter's ink starts at x, so its box may begin to the left of x.
  SetText(text, gap, [&](char c, float boxDots) { DrawGlyph(image, c, x + boxDots * dot, y, width, height, style); });
}

}  // namespace mediagen
