// Small image files made in memory for the texture loader's tests: each
// writer lays out the bytes of its file format by hand or through the
// format's own library, from a pattern whose every texel differs.
#pragma once

#include <d3dx9.h>

#include <string>
#include <vector>

#include "platform/d3dx9/src/texture_formats.h"
#include "platform/d3dx9/src/texture_image.h"

namespace texture_fixtures {

using Bytes = std::vector<BYTE>;

// width x height texels: red grows with x, green with y, blue fixed; alpha
// from the table when withAlpha, else opaque.
d3dx::ArgbImage Pattern(UINT width, UINT height, bool withAlpha);

// DDS of the given format; levels holds each level's bytes as the file stores them.
Bytes Dds(D3DFORMAT format, UINT width, UINT height, const std::vector<d3dx::LevelBytes>& levels);
// DDS whose pixel format is given by masks (alpha, red, green, blue) and bit count.
Bytes MaskedDds(UINT bitCount, const d3dx::ChannelMasks& masks, UINT width, UINT height, const d3dx::LevelBytes& level);

Bytes Png(const d3dx::ArgbImage& image, bool withAlpha);
Bytes Jpeg(const d3dx::ArgbImage& image);
// 24-bit bottom-up, or 32-bit top-down with an alpha bit field.
Bytes Bmp24(const d3dx::ArgbImage& image);
Bytes Bmp32WithAlpha(const d3dx::ArgbImage& image);
// 8-bit palettised, bottom-up; texel i uses palette entry i.
Bytes Bmp8(const d3dx::ArgbImage& image);
// 24-bit bottom-up, or 32-bit top-down with 8 alpha bits; run-length packets
// repeat equal neighbours and copy the rest.
Bytes Tga(const d3dx::ArgbImage& image, bool withAlpha, bool runLength);

// A folder for the files the tests write, ending in "/"; each test uses names of its own.
std::string TestFileFolder();

// Writes bytes to a file; false when it cannot.
bool WriteFile(const char* path, const Bytes& bytes);

}  // namespace texture_fixtures
