// PNG output through libpng, written to a temporary name and then renamed.
#include "tests/support/png_file.h"

#include <png.h>

#include <cstdio>

namespace karnoby_test {

namespace {

// Turns packed ARGB into bytes in R, G, B, A order: 0x80FF4020 becomes FF 40 20 80, or FF 40 20 FF
// when alpha is dropped. The caller must supply at least width * height pixels.
std::vector<png_byte> RgbaRows(unsigned width, unsigned height, const std::vector<std::uint32_t>& argb,
                               bool keepAlpha) {
  std::vector<png_byte> bytes(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const std::uint32_t pixel = argb[i];
    bytes[4 * i + 0] = static_cast<png_byte>(pixel >> 16);
    bytes[4 * i + 1] = static_cast<png_byte>(pixel >> 8);
    bytes[4 * i + 2] = static_cast<png_byte>(pixel);
    bytes[4 * i + 3] = keepAlpha ? static_cast<png_byte>(pixel >> 24) : 255;
  }
  return bytes;
}

bool Encode(std::FILE* file, unsigned width, unsigned height, std::vector<png_byte>& rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, which then returns nonzero and takes the
  // failure branch. A null info is tested first, so the jump buffer is not touched without a png
  // struct.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows(height);
  for (unsigned y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
  // libpng keeps only the pointers, so rows and rgba must outlive png_write_png.
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, unsigned width, unsigned height, const std::vector<std::uint32_t>& argb,
              bool keepAlpha) {
  // Extra pixels are allowed and ignored.
  if (argb.size() < static_cast<size_t>(width) * height) return false;
  std::vector<png_byte> rgba = RgbaRows(width, height, argb, keepAlpha);
  const std::string partial = path + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return false;
  const bool encoded = Encode(file, width, height, rgba);
  // The file is closed even when encoding failed. Closing flushes buffered data, so a full disk
  // may show up only here.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    std::remove(partial.c_str());
    return false;
  }
  // Only a complete file gets the final name, so a reader of path does not meet a half-written
  // image.
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace karnoby_test
