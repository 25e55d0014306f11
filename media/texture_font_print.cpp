// Printing with the texture font: one pre-transformed quad per character,
// written into the dynamic vertex buffer and drawn in batches.
#include "media/texture_font.h"

#include "media/screen_text_vertex.h"

namespace {

// A batch is drawn once it reaches this many triangles: 300 vertices, 50 characters.
constexpr UINT kBatchTriangles = 100;

// Direct3D samples pixel centres at whole coordinates.
constexpr float kPixelCentre = 0.5f;

// Edges in viewport pixels, before the half-pixel shift.
struct QuadCorners {
  float left, top, right, bottom;
};

// Two triangles wound for counter-clockwise culling.
ScreenTextVertex* AppendQuad(ScreenTextVertex* out, const QuadCorners& at, const GlyphCoords& cell, float z,
                             D3DCOLOR colour) {
  // The shift lines texels up with pixels: edges at 10 and 20 become 9.5 and 19.5, which cover the
  // centres of pixels 10 to 19.
  const float l = at.left - kPixelCentre, t = at.top - kPixelCentre;
  const float r = at.right - kPixelCentre, b = at.bottom - kPixelCentre;
  *out++ = {l, b, z, 1.0f, colour, cell.left, cell.bottom};
  *out++ = {l, t, z, 1.0f, colour, cell.left, cell.top};
  *out++ = {r, b, z, 1.0f, colour, cell.right, cell.bottom};
  *out++ = {r, t, z, 1.0f, colour, cell.right, cell.top};
  *out++ = {r, b, z, 1.0f, colour, cell.right, cell.bottom};
  *out++ = {l, t, z, 1.0f, colour, cell.left, cell.top};
  return out;
}

}  // namespace

// Turns the position and scales into pixels, then leaves the vertices and draw calls to DrawQuads,
// with the font's state block applied around it.
HRESULT TextureFont::PrintScaled(float x, float y, float z, float xScale, float yScale, D3DCOLOR colour,
                                 const char* text) {
  if (device == nullptr || vertexBuffer == nullptr || savedState == nullptr || drawingState == nullptr) return E_FAIL;
  if (text == nullptr) return E_POINTER;
  // Capture must come before Apply, or the block would save the font's own states instead of the
  // caller's.
  savedState->Capture();
  drawingState->Apply();
  device->SetFVF(ScreenTextVertexFormat);
  device->SetPixelShader(nullptr);
  device->SetStreamSource(0, vertexBuffer, 0, sizeof(ScreenTextVertex));
  D3DVIEWPORT9 viewport{};
  device->GetViewport(&viewport);
  const float width = static_cast<float>(viewport.Width);
  const float height = static_cast<float>(viewport.Height);
  const GlyphCoords& space = Cell(' ');
  const float lineHeight = (space.bottom - space.top) * static_cast<float>(textureHeight);
  // Both factors follow the viewport's height, so glyphs keep their shape.
  const float kx = height * xScale / lineHeight;
  // Pixels per texel: a viewport 480 high, a scale of 0.05 and a line of 24 texels give 1.
  const float ky = height * yScale / lineHeight;
  // In a viewport 640 wide, x = 0 maps to 320. The start then moves left by one spacing, half of
  // what DrawQuads takes off each advance.
  const float startX = (x + 1.0f) * width / 2.0f - static_cast<float>(spacing) * kx;
  const float startY = (y + 1.0f) * height / 2.0f;
  DrawQuads(text, startX, startY, z, height * yScale, kx, ky, colour);
  savedState->Apply();
  return S_OK;
}

void TextureFont::DrawQuads(const char* text, float x, float y, float z, float yStep, float kx, float ky,
                            D3DCOLOR colour) {
  void* locked = nullptr;
  // Nothing is written where the buffer gave no memory.
  if (FAILED(vertexBuffer->Lock(0, 0, &locked, D3DLOCK_DISCARD)) || locked == nullptr) return;
  auto* out = static_cast<ScreenTextVertex*>(locked);
  UINT triangles = 0;
  const float lineStart = x;
  for (const char* at = text; *at != '\0'; ++at) {
    // Unsigned, so that bytes above 127 fail the range test below instead of turning into negative
    // indices.
    const auto c = static_cast<unsigned char>(*at);
    if (c == '\n') {
      x = lineStart;
      y += yStep;
    }
    // A newline also leaves here, after moving the pen. Skipped characters take up no width.
    if (c < 32 || c >= 127) continue;
    const GlyphCoords& cell = glyphCoords[c - 32];
    const float w = (cell.right - cell.left) * static_cast<float>(textureWidth) * kx;
    const float h = (cell.bottom - cell.top) * static_cast<float>(textureHeight) * ky;
    // A space only advances the pen and uses no room in the batch.
    if (c != ' ') {
      out = AppendQuad(out, {x, y, x + w, y + h}, cell, z, colour);
      triangles += 2;
      // The count grows by two, so it meets the limit exactly. With 120 visible glyphs, two draws
      // of 100 triangles happen here and one of 40 after the loop.
      if (triangles == kBatchTriangles) {
        vertexBuffer->Unlock();
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
        triangles = 0;
        // Discarding hands out fresh memory, so the batch just drawn keeps its vertices while the
        // next is written from the start. On failure the rest of the text is dropped.
        if (FAILED(vertexBuffer->Lock(0, 0, &locked, D3DLOCK_DISCARD)) || locked == nullptr) return;
        out = static_cast<ScreenTextVertex*>(locked);
      }
    }
    // Neighbouring cells overlap by two spacings: a cell 20 pixels wide with a spacing of 3 at
    // factor 1 advances 14.
    x = x + w - 2.0f * static_cast<float>(spacing) * kx;
  }
  vertexBuffer->Unlock();
  // Nothing is left to draw when the text had no visible glyph or ended exactly on a full batch.
  if (triangles > 0) device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangles);
}
