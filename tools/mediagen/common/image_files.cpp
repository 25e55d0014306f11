// Encoders for the picture files.
#include "tools/mediagen/common/image_files.h"

#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace mediagen {

// All four encoders take their pixels from Image::Argb and so start from the same clamped bytes.
// The DDS and BMP headers are written field by field with the little-endian appends, which makes
// the order of calls the file layout. PNG and JPEG go through libpng and libjpeg, fed with bytes
// in red, green, blue order; JPEG drops alpha without blending it over a background.
Bytes EncodeDds(const Image& image) {
  constexpr std::uint32_t Caps = 0x1, Height = 0x2, Width = 0x4, Pitch = 0x8, PixelFormat = 0x1000;
  constexpr std::uint32_t AlphaPixels = 0x1, RgbPixels = 0x40, TextureCaps = 0x1000;
  const auto width = static_cast<std::uint32_t>(image.Width()), height = static_cast<std::uint32_t>(image.Height());
  Bytes out;
  // The magic word is not counted in the 124 header bytes that follow, so the first texel lies at
  // offset 128.
  AppendText(out, "DDS ");
  Append32(out, 124);
  Append32(out, Caps | Height | Width | Pitch | PixelFormat);
  Append32(out, height);
  Append32(out, width);
  Append32(out, width * 4);  // pitch
  Append32(out, 0);          // depth
  Append32(out, 0);          // one level: no mip count
  for (int i = 0; i < 11; ++i) Append32(out, 0);
  Append32(out, 32);  // pixel format size
  Append32(out, AlphaPixels | RgbPixels);
  Append32(out, 0);  // no four-character code
  Append32(out, 32);
  // Red, green, blue and alpha masks, matching Argb's 0xAARRGGBB, so texels can be appended
  // unchanged.
  Append32(out, 0x00FF0000);
  Append32(out, 0x0000FF00);
  Append32(out, 0x000000FF);
  Append32(out, 0xFF000000);
  Append32(out, TextureCaps);
  for (int i = 0; i < 4; ++i) Append32(out, 0);
  for (std::uint32_t texel : image.Argb()) Append32(out, texel);
  return out;
}

bool EncodePng(const Image& image, Bytes* out) {
  std::vector<std::uint8_t> rgba;
  for (std::uint32_t texel : image.Argb()) {
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(texel >> 16), static_cast<std::uint8_t>(texel >> 8),
                             static_cast<std::uint8_t>(texel), static_cast<std::uint8_t>(texel >> 24)});
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng just reports the size needed; the second call does the writing. A
  // row stride of 0 means tightly packed rows.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) return false;
  out->resize(size);
  return png_image_write_to_memory(&png, out->data(), &size, 0, rgba.data(), 0, nullptr) != 0;
}

bool EncodeJpeg(const Image& image, int quality, Bytes* out) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before jpeg_create_compress, which may already report
  // through it.
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  // A null buffer makes libjpeg allocate one with malloc and leaves it to the caller to free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = static_cast<JDIMENSION>(image.Width());
  jpeg.image_height = static_cast<JDIMENSION>(image.Height());
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so they come after it; they would also overwrite a
  // quality set earlier.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  const std::vector<std::uint32_t> argb = image.Argb();
  std::vector<JSAMPLE> row(static_cast<size_t>(image.Width()) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (jpeg.next_scanline < jpeg.image_height) {
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t texel = argb[jpeg.next_scanline * static_cast<size_t>(image.Width()) + x];
      row[3 * x] = static_cast<JSAMPLE>(texel >> 16);
      row[3 * x + 1] = static_cast<JSAMPLE>(texel >> 8);
      row[3 * x + 2] = static_cast<JSAMPLE>(texel);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  // Finishing flushes the last bytes and sets buffer and size, so the copy has to wait until after
  // it.
  jpeg_finish_compress(&jpeg);
  out->assign(buffer, buffer + size);
  jpeg_destroy_compress(&jpeg);
  std::free(buffer);
  return !out->empty();
}

Bytes EncodeBmp(const Image& image) {
  constexpr std::uint32_t FileHeader = 14, InfoHeader = 108, BitFields = 3;
  const auto width = static_cast<std::uint32_t>(image.Width()), height = static_cast<std::uint32_t>(image.Height());
  const std::uint32_t pixelBytes = width * height * 4;
  Bytes out;
  AppendText(out, "BM");
  // A 2 by 2 picture has 16 pixel bytes: the file is 14 + 108 + 16 = 138 bytes long and its pixels
  // start at 122.
  Append32(out, FileHeader + InfoHeader + pixelBytes);
  Append32(out, 0);
  Append32(out, FileHeader + InfoHeader);
  Append32(out, InfoHeader);
  Append32(out, width);
  Append32(out, height);  // positive: bottom row first
  Append16(out, 1);
  Append16(out, 32);
  Append32(out, BitFields);
  Append32(out, pixelBytes);
  Append32(out, 2835);  // 72 dots per inch
  Append32(out, 2835);
  Append32(out, 0);
  Append32(out, 0);
  for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Append32(out, mask);
  AppendText(out, "BGRs");  // sRGB colour space, stored little-endian
  // Colour end points and gammas, unused with sRGB. They fill the header up: 40 + 16 for masks + 4
  // for colour space + 48 = 108.
  for (int i = 0; i < 12; ++i) Append32(out, 0);
  const std::vector<std::uint32_t> argb = image.Argb();
  // The test comes before the decrement, so the unsigned y runs from height - 1 down to 0 and a
  // height of 0 writes no rows.
  for (std::uint32_t y = height; y-- > 0;) {
    for (std::uint32_t x = 0; x < width; ++x) Append32(out, argb[y * width + x]);
  }
  return out;
}

}  // namespace mediagen
