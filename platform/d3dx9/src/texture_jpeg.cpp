// JPEG files through libjpeg: decoded to X8R8G8B8. libjpeg reports fatal
// errors by longjmp, so the decode runs in a frame that owns no C++ objects,
// and it only warns about a file that ends early, so any warning refuses it.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "texture_image.h"

namespace d3dx {
namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void EscapeOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void CountWarning(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

// Reads the header, then every row once the output buffer exists; returns
// false when libjpeg gave up or found the data damaged.
bool RunDecode(jpeg_decompress_struct* info, JpegErrors* errors, FileBytes file, ArgbImage* image) {
  if (setjmp(errors->escape)) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, file.data(), static_cast<unsigned long>(file.size()));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  info->out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(info);
  if (info->output_width == 0 || info->output_height == 0 || info->output_width > MaxImageSide ||
      info->output_height > MaxImageSide) {
    return false;
  }
  image->width = info->output_width;
  image->height = info->output_height;
  image->pixels.resize(size_t{image->width} * image->height);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&image->pixels[size_t{info->output_scanline} * image->width]);
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  return errors->manager.num_warnings == 0;
}

}  // namespace

HRESULT DecodeJpeg(FileBytes file, SurfaceImage* out) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = EscapeOnError;
  errors.manager.emit_message = CountWarning;
  // The image is made before the jump point, so a longjmp never skips its lifetime.
  ArgbImage image;
  const bool decoded = RunDecode(&info, &errors, file, &image);
  jpeg_destroy_decompress(&info);
  if (!decoded) return D3DXERR_INVALIDDATA;
  for (DWORD& pixel : image.pixels) pixel |= 0xFF000000u;
  *out = SurfaceFromArgb(D3DFMT_X8R8G8B8, std::move(image));
  return S_OK;
}

}  // namespace d3dx
