// Lines of text drawn as one textured quad per character, each cut from a
// grid of 10 by 8 glyph cells in one texture.
//
// The glyph coding: a byte's glyph index is its value read as a signed byte,
// minus 55, as an unsigned 16-bit number; cell (index mod 10, index div 10),
// row 0 at the top. Digits are written as value + 55, "A"-"Z" and "a"-"z"
// land on their letters, "^" is a blank, "{" the menu cursor, "}" a colon
// and "~" the name-entry cursor. Codes below 55 wrap to huge row numbers
// that the texture's wrapping folds back: a space draws cell (3, 7).
#pragma once

#include <d3d9.h>

// Glyph index of one character of the coding.
WORD GlyphIndex(char character);

// Draws text with its first character centred at (x, y, z), the following
// ones one glyph width apart towards -x. Each glyph spans width along x and
// leans from (+depth/2, +height/2) to (-depth/2, -height/2) across y and z.
// Sets stage 0's texture and leaves the world transform at the last character.
HRESULT DrawGlyphText(const char* text, float x, float z, float y, float width, float height, float depth,
                      IDirect3DDevice9* device, IDirect3DTexture9* texture);
