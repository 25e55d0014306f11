// The texture font's device objects: the glyph texture rendered with GDI, the
// vertex buffer and the two state blocks.
#include "media/texture_font.h"

#include <cstring>

namespace {

// Builds and frees the glyph texture, the vertex buffer and the state blocks. CreateDeviceObjects
// has to run before RestoreVolatileObjects, which needs the device and records the texture into
// the blocks. The volatile objects are remade around each reset, while the managed texture stays
// until DestroyDeviceObjects.
template <class Interface>
void ReleaseAndClear(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace

TextureFont::TextureFont(const char* faceName, UINT heightInPoints, DWORD creationFlags)
    : face{},
      points(heightInPoints),
      flags(creationFlags),
      device(nullptr),
      texture(nullptr),
      vertexBuffer(nullptr),
      textureWidth(0),
      textureHeight(0),
      textureScale(1.0f),
      glyphCoords{},
      spacing(0),
      savedState(nullptr),
      drawingState(nullptr) {
  // The array starts zeroed and its last byte is never written, so a longer name is cut but still
  // terminated.
  if (faceName != nullptr) std::strncpy(face, faceName, sizeof face - 1);
}

TextureFont::~TextureFont() {
  ReleaseVolatileObjects();
  DestroyDeviceObjects();
}

HRESULT TextureFont::CreateDeviceObjects(IDirect3DDevice9* newDevice) {
  if (newDevice == nullptr) return E_POINTER;
  // Recreating the texture leaves existing state blocks recorded with the old pointer, so
  // RestoreVolatileObjects has to follow.
  ReleaseAndClear(texture);
  device = newDevice;
  textureScale = 1.0f;
  UINT size = FontTextureSize(points);
  D3DCAPS9 caps{};
  device->GetDeviceCaps(&caps);
  // The scale shrinks the font along with the sheet: a wanted size of 1024 under a limit of 512
  // gives 0.5.
  if (caps.MaxTextureWidth < size) {
    textureScale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(size);
    size = caps.MaxTextureWidth;
  }
  textureWidth = textureHeight = size;
  const HRESULT created = device->CreateTexture(size, size, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture, nullptr);
  if (FAILED(created)) return created;
  return RenderGlyphs(size);
}

HRESULT TextureFont::RenderGlyphs(UINT size) {
  GlyphSheet sheet;
  if (FAILED(sheet.Open(size))) return E_FAIL;
  const int dotsPerInch = static_cast<int>(static_cast<float>(sheet.DotsPerInch()) * textureScale);
  // There are 72 points to the inch: 12 points at 96 dots give -16, and -8 at a scale of 0.5. In
  // GDI a negative height asks for character height, not cell height.
  const int height = -MulDiv(static_cast<int>(points), dotsPerInch, 72);
  const int weight = (flags & FontBold) != 0 ? FW_BOLD : FW_NORMAL;
  if (FAILED(sheet.UseFont(height, weight, (flags & FontItalic) != 0, face))) return E_FAIL;
  spacing = sheet.DrawCharacters(glyphCoords);
  CopyCoverage(sheet);
  return S_OK;
}

void TextureFont::CopyCoverage(const GlyphSheet& sheet) {
  D3DLOCKED_RECT locked{};
  // Without the texture's memory the glyphs stay transparent rather than land anywhere.
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0)) || locked.pBits == nullptr) return;
  auto* row = static_cast<BYTE*>(locked.pBits);
  // Pitch is in bytes and may exceed the width of a row, so the row pointer steps in bytes.
  for (UINT y = 0; y < textureHeight; ++y, row += locked.Pitch) {
    auto* texels = reinterpret_cast<WORD*>(row);
    for (UINT x = 0; x < textureWidth; ++x) texels[x] = CoverageTexel(sheet.Pixel(x, y));
  }
  texture->UnlockRect(0);
}

HRESULT TextureFont::RestoreVolatileObjects() {
  if (device == nullptr) return E_FAIL;
  ReleaseVolatileObjects();
  // A vertex holds seven four-byte values, so a full batch of 300 takes 8400 of these bytes. A
  // default-pool buffer must be released before the device can be reset.
  const HRESULT created = device->CreateVertexBuffer(9600, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT,
                                                     &vertexBuffer, nullptr);
  if (FAILED(created)) return created;
  // The same states twice: one block to capture the device's values into, one to apply the font's.
  RecordStates(&savedState);
  RecordStates(&drawingState);
  return S_OK;
}

HRESULT TextureFont::ReleaseVolatileObjects() {
  ReleaseAndClear(vertexBuffer);
  ReleaseAndClear(savedState);
  ReleaseAndClear(drawingState);
  return S_OK;
}

HRESULT TextureFont::DestroyDeviceObjects() {
  ReleaseAndClear(texture);
  // With the device null, RestoreVolatileObjects and PrintScaled return E_FAIL until
  // CreateDeviceObjects runs again.
  device = nullptr;
  return S_OK;
}
