// Backend state of the GDI stand-in: the records behind HDC, HBITMAP and
// HFONT, the canvases they draw on and the FreeType faces of fonts.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>
#include <wingdi.h>

namespace gdi {

enum class ObjectKind { Bitmap, Font };

// What every HGDIOBJ points at.
struct Object {
  explicit Object(ObjectKind objectKind) : kind(objectKind) {}
  virtual ~Object() = default;
  ObjectKind kind;
  int selections = 0;  // contexts that have it selected
  bool stock = false;  // never deleted
};

// Pixels 0x00RRGGBB (blue in the lowest byte), rows top first `stride`
// pixels apart (negative for bottom-up memory).
struct Canvas {
  std::uint32_t* topRow = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  std::uint32_t* Row(int y) const { return topRow + y * stride; }
};

// One rendered character: coverage 0-255, placed relative to the pen on the baseline.
struct GlyphImage {
  bool ready = false;
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

// Where fontconfig found a face, and what it says to make of it.
struct FontMatch {
  std::string file;
  int index = 0;
  bool embolden = false;  // no bold face of the family: thicken the regular one
  bool hasMatrix = false;  // no italic face: slant the upright one
  FT_Matrix matrix{};
};

// The screen: 96 dots per inch.
constexpr int kDotsPerInch = 96;

// Converts a COLORREF (0x00BBGGRR) to a canvas pixel.
inline std::uint32_t PixelFromColor(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// Objects (object_registry.cpp): every live object and context, so that
// every entry point can refuse a stale or foreign handle.
void AddObject(Object* object);
void RemoveObject(Object* object);
Object* FindObject(HGDIOBJ handle);
void AddContext(HDC dc);
void RemoveContext(HDC dc);
bool IsLiveContext(HDC dc);

// Contexts (device_context.cpp): a new one with the stock font, and a stock
// bitmap unless it draws on a window; freeing one deselects what it holds.
HDC NewContext(HWND window);
void FreeContext(HDC dc);

// Fonts (font_face.cpp, font_matching.cpp).
FT_Library FreeTypeLibrary();
bool MatchFont(const char* face, int weight, bool italic, FontMatch* out);
// The font a new context starts with.
HFONT SystemFont();
// The character's image, rendered on first use.
const GlyphImage& Glyph(HFONT font, unsigned char character);
int CellHeight(HFONT font);

// Bitmaps (dib_section.cpp).
HBITMAP StockBitmap();
Canvas CanvasOf(HBITMAP bitmap);

// Window pages (window_dc.cpp).
// What a context draws on: its bitmap, or its window's page.
Canvas TargetCanvas(HDC dc);
// For a window context, shows the part of its page around the text cells
// `drawn` on the window (glyphs may overhang their cells); else nothing.
void ShowOnWindow(HDC dc, const RECT& drawn);

// A clip rectangle that leaves only the canvas's own edges.
constexpr RECT kUnclipped{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

// Text (glyph_raster.cpp): one run of characters with its top-left cell
// corner at (x, y), clipped to `clip`; returns the run's advance.
int DrawTextRun(HDC dc, const Canvas& canvas, int x, int y, const char* text, int count, const INT* dx,
                const RECT& clip);
int TextRunWidth(HFONT font, const char* text, int count);
void FillRect(const Canvas& canvas, const RECT& area, std::uint32_t pixel);

}  // namespace gdi

// The record an HBITMAP points at: a DIB section's memory.
struct HBITMAP__ : gdi::Object {
  HBITMAP__() : Object(gdi::ObjectKind::Bitmap) {}
  int width = 0;
  int height = 0;
  bool topDown = true;
  std::vector<std::uint32_t> bits;
};

// The record an HFONT points at: a sized FreeType face and its glyphs.
struct HFONT__ : gdi::Object {
  HFONT__() : Object(gdi::ObjectKind::Font) {}
  ~HFONT__() override;
  FT_Face face = nullptr;
  bool embolden = false;
  bool antialiased = true;
  bool underline = false;
  bool strikeOut = false;
  int ascent = 0;   // baseline below the cell's top
  int descent = 0;  // cell bottom below the baseline
  int underlineOffset = 0;  // underline's top row below the baseline
  int strikeOutOffset = 0;  // strike-out's bottom row above the baseline
  int lineThickness = 1;
  std::array<gdi::GlyphImage, 256> glyphs;
};

// The record an HDC points at.
struct HDC__ {
  HWND window = nullptr;  // window contexts draw on the window's page
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;
  COLORREF textColor = 0x00000000;
  COLORREF backgroundColor = 0x00FFFFFF;
  int backgroundMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
};
