// Glyph text: one quad built per call, moved under each character by the world transform.
#include "media/glyph_text.h"

#include <d3dx9.h>

#include "media/quad_vertex.h"

namespace {

constexpr WORD GridColumns = 10;
constexpr float CellWidth = 0.1f;
constexpr float CellHeight = 0.125f;

// The -x corners take the cell's right edge and the +y/+z corners its bottom
// edge, so the glyph reads upright under a camera whose screen right is -x.
void PointAtCell(WORD glyph, QuadVertex (&corners)[4]) {
  const auto column = static_cast<float>(glyph % GridColumns);
  const auto row = static_cast<float>(glyph / GridColumns);
  corners[0].u = corners[2].u = (column + 1) * CellWidth;
  corners[1].u = corners[3].u = column * CellWidth;
  corners[0].v = corners[1].v = (row + 1) * CellHeight;
  corners[2].v = corners[3].v = row * CellHeight;
}

}  // namespace

WORD GlyphIndex(char character) { return static_cast<WORD>(static_cast<signed char>(character) - 55); }

HRESULT DrawGlyphText(const char* text, float x, float z, float y, float width, float height, float depth,
                      IDirect3DDevice9* device, IDirect3DTexture9* texture) {
  QuadVertex corners[4] = {
      {-width / 2, depth / 2, height / 2, 0, 0},
      {width / 2, depth / 2, height / 2, 0, 0},
      {-width / 2, -depth / 2, -height / 2, 0, 0},
      {width / 2, -depth / 2, -height / 2, 0, 0},
  };
  device->SetTexture(0, texture);
  // The character counter is 16-bit: only the placement wraps, never the walk along the text.
  WORD i = 0;
  for (const char* character = text; *character != '\0'; ++character, ++i) {
    PointAtCell(GlyphIndex(*character), corners);
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, x - i * width, y, z);
    device->SetTransform(D3DTS_WORLD, &world);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(QuadVertex));
  }
  return 0;
}
