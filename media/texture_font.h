// Short lines of text on the screen from one texture holding the glyphs of
// the printable characters of one font face, size and style: rendered once
// per device with GDI, printed as one pre-transformed quad per character.
#pragma once

#include <d3d9.h>

#include "media/glyph_sheet.h"

// Creation flags.
constexpr DWORD FontBold = 1;       // weight 700 instead of 400
constexpr DWORD FontItalic = 2;     // an italic face
constexpr DWORD FontDepthTest = 4;  // depth testing while printing

class TextureFont {
 public:
  // Keeps at most 79 characters of the face name; no device yet.
  TextureFont(const char* faceName, UINT heightInPoints, DWORD creationFlags);
  // Releases the volatile objects, then the device objects.
  ~TextureFont();
  TextureFont(const TextureFont&) = delete;
  TextureFont& operator=(const TextureFont&) = delete;

  // Keeps the device and renders the glyph texture; after each device creation.
  HRESULT CreateDeviceObjects(IDirect3DDevice9* newDevice);
  // Creates the vertex buffer and records the two state blocks; after each
  // device creation and reset.
  HRESULT RestoreVolatileObjects();
  // Prints text at (x, y), -1 to 1 across the viewport with y downwards, with
  // glyphs xScale and yScale of the viewport's height; between BeginScene and
  // EndScene. Puts back every state it sets; E_FAIL without a device or
  // without the volatile objects.
  HRESULT PrintScaled(float x, float y, float z, float xScale, float yScale, D3DCOLOR colour, const char* text);
  // Releases the vertex buffer and the state blocks; before each reset and close.
  HRESULT ReleaseVolatileObjects();
  // Releases the texture and forgets the device; when the device closes.
  HRESULT DestroyDeviceObjects();

  UINT TextureSize() const { return textureWidth; }
  float TextureScale() const { return textureScale; }
  UINT Spacing() const { return spacing; }
  // The cell of a character from 32 to 126.
  const GlyphCoords& Cell(char character) const { return glyphCoords[static_cast<unsigned char>(character) - 32]; }
  IDirect3DTexture9* Texture() const { return texture; }

 private:
  HRESULT RenderGlyphs(UINT size);
  void CopyCoverage(const GlyphSheet& sheet);
  HRESULT RecordStates(IDirect3DStateBlock9** block);
  // Appends the quads of text and draws them in batches of at most 50.
  void DrawQuads(const char* text, float x, float y, float z, float yStep, float kx, float ky, D3DCOLOR colour);

  char face[80];
  UINT points;
  DWORD flags;
  IDirect3DDevice9* device;  // borrowed
  IDirect3DTexture9* texture;
  IDirect3DVertexBuffer9* vertexBuffer;
  UINT textureWidth;
  UINT textureHeight;
  float textureScale;
  GlyphCoords glyphCoords[96];  // characters 32 to 127; 127 has no glyph
  UINT spacing;
  IDirect3DStateBlock9* savedState;
  IDirect3DStateBlock9* drawingState;
};
