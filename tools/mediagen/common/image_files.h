// Picture files the game reads: DDS (A8R8G8B8, one level) for the texture
// series, PNG and JPEG for the textures models name, BMP for the icon.
#pragma once

#include "tools/mediagen/common/image.h"
#include "tools/mediagen/common/output_file.h"

namespace mediagen {

Bytes EncodeDds(const Image& image);
// False when the encoder fails.
bool EncodePng(const Image& image, Bytes* out);
bool EncodeJpeg(const Image& image, int quality, Bytes* out);
// 32-bit with an alpha mask.
Bytes EncodeBmp(const Image& image);

}  // namespace mediagen
