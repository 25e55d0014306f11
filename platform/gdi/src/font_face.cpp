// Fonts: a FreeType face per HFONT, sized and measured the way GDI sizes
// fonts (the cell runs from the face's Windows ascent to its Windows descent).
#include "gdi_local.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>

namespace gdi {

namespace {

// The size a height of 0 asks for: 12 points at 96 dots per inch.
constexpr int kDefaultPixelsPerEm = 16;
// The stock font's cell height, as tall as the platform's own system font.
constexpr int kSystemFontCellHeight = 16;

// Both are distances from the baseline in font units, the descent counted downwards, so their sum
// is the cell height.
struct VerticalExtent {
  long ascent;
  long descent;
};

// The face's Windows ascent and descent in font units; the horizontal-header
// ones for a face without an OS/2 table.
VerticalExtent WindowsExtent(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) return {os2->usWinAscent, os2->usWinDescent};
  return {face->ascender, std::labs(face->descender)};
}

// Scales font units to whole pixels, rounded to nearest: 1000 units of a 2048-unit em at 16 pixels
// per em are 7.8, so 8.
int ToPixels(FT_Face face, long units, int ppem) {
  return MulDiv(static_cast<int>(units), ppem, face->units_per_EM);
}

// Underline and strike-out bars, from the face's own positions.
void PlaceLines(HFONT font, int ppem) {
  FT_Face face = font->face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  font->lineThickness = std::max(1, ToPixels(face, face->underline_thickness, ppem));
  // FreeType gives a position below the baseline as negative, so it is negated into a distance
  // downwards. The minimum of 1 keeps the bar off the baseline at small sizes.
  font->underlineOffset = std::max(1, -ToPixels(face, face->underline_position, ppem));
  font->strikeOutOffset = os2 != nullptr ? ToPixels(face, os2->yStrikeoutPosition, ppem) : font->ascent / 3;
}

// A negative height is the em size itself. A positive one is the whole cell and is scaled down to
// the em: a cell of 16 with an extent of 2400 units on a 2048-unit em gives 13.65, so 14.
int PixelsPerEm(FT_Face face, int height) {
  if (height < 0) return -height;
  if (height == 0) return kDefaultPixelsPerEm;
  const VerticalExtent extent = WindowsExtent(face);
  const int ppem = MulDiv(height, face->units_per_EM, static_cast<int>(extent.ascent + extent.descent));
  return ppem > 0 ? ppem : 1;
}

bool SizeFont(HFONT font, int height) {
  FT_Face face = font->face;
  // Faces with only fixed bitmap sizes are refused, and the em size is a divisor in the
  // conversions below.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return false;
  const int ppem = PixelsPerEm(face, height);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return false;
  const VerticalExtent extent = WindowsExtent(face);
  const int cell = height > 0 ? height : ToPixels(face, extent.ascent + extent.descent, ppem);
  font->ascent = ToPixels(face, extent.ascent, ppem);
  // The descent takes what the ascent leaves, so the two add up to exactly the cell asked for,
  // whatever the rounding. With a cell of 16 and an ascent that rounds to 13, it is 3.
  font->descent = cell - font->ascent;
  // Must follow the ascent, from which the strike-out bar is placed when the face has no OS/2
  // table.
  PlaceLines(font, ppem);
  return true;
}

// Windows-1252 bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr FT_ULong kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte 0x85 reads entry 5 and becomes 0x2026, while 0x41 stays as it is. Bytes without a character
// in the code page give 0.
FT_ULong CodePointOf(unsigned char character) {
  if (character >= 0x80 && character < 0xA0) return kWindows1252High[character - 0x80];
  return character;
}

void CopyCoverage(const FT_Bitmap& bitmap, GlyphImage* out) {
  out->width = static_cast<int>(bitmap.width);
  out->rows = static_cast<int>(bitmap.rows);
  out->coverage.assign(static_cast<std::size_t>(out->width) * out->rows, 0);
  // FreeType may pad its rows, so the source steps by the pitch while the copy is packed to the
  // width.
  const int pitch = std::abs(bitmap.pitch);
  for (int row = 0; row < out->rows; ++row) {
    const unsigned char* source = bitmap.buffer + row * pitch;
    std::uint8_t* target = out->coverage.data() + row * out->width;
    for (int column = 0; column < out->width; ++column) {
      // Monochrome rows hold eight pixels a byte, leftmost in the highest bit: column 10 is bit 5
      // of byte 1. Set bits become 255, so drawing code finds one coverage format for both modes.
      target[column] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                           ? ((source[column >> 3] >> (7 - (column & 7))) & 1) * 255
                           : source[column];
    }
  }
}

void RenderGlyph(HFONT font, unsigned char character, GlyphImage* out) {
  // Set before anything can fail, so a glyph that does not load or render is not tried again at
  // each use.
  out->ready = true;
  FT_Face face = font->face;
  const FT_UInt index = FT_Get_Char_Index(face, CodePointOf(character));
  const FT_Int32 target = font->antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | target) != 0) return;
  // Only outlines can be thickened; a glyph that loads as a bitmap keeps its shape and its
  // advance.
  const bool thicken = font->embolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  // A thickened glyph grows by about half a pixel each side.
  if (thicken) FT_Outline_Embolden(&face->glyph->outline, face->size->metrics.x_ppem * 2);
  const FT_Render_Mode mode = font->antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  if (FT_Render_Glyph(face->glyph, mode) != 0) return;
  // GDI advances in whole pixels.
  out->advance = static_cast<int>((face->glyph->advance.x + 32) >> 6) + (thicken ? 1 : 0);
  // Left counts rightwards from the pen position, top upwards from the baseline to the first row.
  out->left = face->glyph->bitmap_left;
  out->top = face->glyph->bitmap_top;
  // The face has a single glyph slot that the next load overwrites, so the pixels are copied out.
  CopyCoverage(face->glyph->bitmap, out);
}

HFONT OpenFont(const FontMatch& match, int height) {
  auto* font = new HFONT__;
  if (FT_New_Face(FreeTypeLibrary(), match.file.c_str(), match.index, &font->face) != 0) {
    // Keeps the destructor from closing a face that was never opened. When sizing fails instead,
    // deleting the font closes the face.
    font->face = nullptr;
    delete font;
    return nullptr;
  }
  if (!SizeFont(font, height)) {
    delete font;
    return nullptr;
  }
  font->embolden = match.embolden;
  if (match.hasMatrix) {
    // FreeType takes a non-const pointer, hence the local copy. The transform acts on glyphs
    // loaded from here on.
    FT_Matrix matrix = match.matrix;
    FT_Set_Transform(font->face, &matrix, nullptr);
  }
  return font;
}

}  // namespace

// The library is set up on first use. If that fails the handle stays null for the rest of the run,
// and CreateFontA returns null.
FT_Library FreeTypeLibrary() {
  struct Library {
    Library() {
      if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
      if (handle != nullptr) FT_Done_FreeType(handle);
    }
    FT_Library handle = nullptr;
  };
  static Library library;
  return library.handle;
}

HFONT SystemFont() {
  static HFONT stock = [] {
    HFONT font = CreateFontA(kSystemFontCellHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH, "sans-serif");
    if (font != nullptr) font->stock = true;
    return font;
  }();
  return stock;
}

// Each character is rendered on first use and kept in the font. The image belongs to the font, so
// the reference must not outlive it.
const GlyphImage& Glyph(HFONT font, unsigned char character) {
  GlyphImage& glyph = font->glyphs[character];
  if (!glyph.ready) RenderGlyph(font, character, &glyph);
  return glyph;
}

int CellHeight(HFONT font) { return font->ascent + font->descent; }

}  // namespace gdi

HFONT__::~HFONT__() {
  if (face != nullptr) FT_Done_Face(face);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD, DWORD, DWORD, DWORD quality, DWORD, LPCSTR face) {
  if (width != 0 || escapement != 0 || orientation != 0 || weight < 0 || weight > 1000) return nullptr;
  if (gdi::FreeTypeLibrary() == nullptr) return nullptr;
  gdi::FontMatch match;
  if (!gdi::MatchFont(face, weight == FW_DONTCARE ? FW_NORMAL : weight, italic != 0, &match)) return nullptr;
  HFONT font = gdi::OpenFont(match, height);
  if (font == nullptr) return nullptr;
  // Set before any glyph is asked for, as cached glyphs keep the mode they were rendered in.
  font->antialiased = quality != NONANTIALIASED_QUALITY;
  font->underline = underline != 0;
  font->strikeOut = strikeOut != 0;
  // Only a complete font is registered, so the failure paths above have nothing to take back.
  gdi::AddObject(font);
  return font;
}
