// The writers behind the loader tests' fixtures.
#include "tests/support/texture_fixtures.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

namespace texture_fixtures {
namespace {

// Writes the low byte first, as DDS, BMP and TGA want it: 0x1007 in 4 bytes becomes 07 10 00 00.
// Bytes above the count are dropped, which is how a 3-byte pixel loses its alpha and comes out as
// blue, green, red. The count must not exceed 4, the width of the value.
void Put(Bytes* out, DWORD value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<BYTE>(value >> (8 * i)));
}

void Append(Bytes* out, const d3dx::LevelBytes& level) { out->insert(out->end(), level.begin(), level.end()); }

// "DDS " and the 124-byte description, with the pixel format's flags, code, bits and masks.
Bytes DdsHeader(UINT width, UINT height, UINT levels, DWORD pixelFlags, DWORD fourCc, UINT bitCount,
                const d3dx::ChannelMasks& masks) {
  Bytes out{'D', 'D', 'S', ' '};
  Put(&out, 124, 4);
  Put(&out, 0x1007 | (levels > 1 ? 0x20000 : 0), 4);  // caps, height, width, pixel format [, mip count]
  // Height comes before width in this format, unlike in the BMP and TGA headers below.
  Put(&out, height, 4);
  Put(&out, width, 4);
  // Pitch and depth stay zero, and the flags above do not announce them.
  Put(&out, 0, 4);
  Put(&out, 0, 4);
  Put(&out, levels, 4);
  for (int i = 0; i < 11; ++i) Put(&out, 0, 4);
  // The pixel format is a nested structure that opens with its own size.
  Put(&out, 32, 4);
  Put(&out, pixelFlags, 4);
  Put(&out, fourCc, 4);
  Put(&out, bitCount, 4);
  // The masks are held alpha first, but the file wants red, green, blue, alpha, hence 1, 2, 3, 0.
  Put(&out, masks[1], 4);
  Put(&out, masks[2], 4);
  Put(&out, masks[3], 4);
  Put(&out, masks[0], 4);
  // Marks a texture; a mip chain adds the complex and mipmap bits.
  Put(&out, 0x1000 | (levels > 1 ? 0x400008 : 0), 4);
  for (int i = 0; i < 4; ++i) Put(&out, 0, 4);
  return out;
}

// Masks are in the order alpha, red, green, blue. A zero alpha mask is what makes Dds leave out
// the alpha flag.
d3dx::ChannelMasks MasksOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return {{0xFF000000, 0xFF0000, 0xFF00, 0xFF}};
    case D3DFMT_X8R8G8B8: return {{0, 0xFF0000, 0xFF00, 0xFF}};
    case D3DFMT_R5G6B5: return {{0, 0xF800, 0x7E0, 0x1F}};
    case D3DFMT_A1R5G5B5: return {{0x8000, 0x7C00, 0x3E0, 0x1F}};
    case D3DFMT_X1R5G5B5: return {{0, 0x7C00, 0x3E0, 0x1F}};
    case D3DFMT_A4R4G4B4: return {{0xF000, 0xF00, 0xF0, 0xF}};
    // Block-compressed formats end up here, as their header carries a code in place of masks.
    default: return {{0, 0, 0, 0}};
  }
}

// The height is passed separately from the image because its sign tells the row order: positive
// for bottom row first, negative for top row first. The fields written here make up 40 bytes of
// information header; a caller that asks for a larger infoBytes must append the rest itself.
Bytes BmpHeaders(const d3dx::ArgbImage& image, UINT bitCount, LONG height, DWORD compression, UINT infoBytes,
                 UINT paletteCount, size_t pixelBytes) {
  // Pixels follow the 14-byte file header, the information header and 4 bytes per palette entry:
  // 54 for Bmp24, and 14 + 40 + 64 = 118 for 16 palette entries.
  const DWORD offset = 14 + infoBytes + 4 * paletteCount;
  Bytes out{'B', 'M'};
  Put(&out, offset + static_cast<DWORD>(pixelBytes), 4);
  Put(&out, 0, 4);
  Put(&out, offset, 4);
  Put(&out, infoBytes, 4);
  Put(&out, image.width, 4);
  Put(&out, static_cast<DWORD>(height), 4);
  Put(&out, 1, 2);
  Put(&out, bitCount, 2);
  Put(&out, compression, 4);
  Put(&out, static_cast<DWORD>(pixelBytes), 4);
  Put(&out, 2835, 4);
  Put(&out, 2835, 4);
  Put(&out, paletteCount, 4);
  Put(&out, 0, 4);
  return out;
}

// Rounds a row up to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// units, so 12 bytes. Widening first keeps the product from overflowing 32 bits.
size_t Stride(UINT width, UINT bitCount) { return (size_t{width} * bitCount + 31) / 32 * 4; }

DWORD At(const d3dx::ArgbImage& image, UINT x, UINT y) { return image.pixels[size_t{y} * image.width + x]; }

void PutTgaPixel(Bytes* out, DWORD argb, bool withAlpha) { Put(out, argb, withAlpha ? 4 : 3); }

// Splits the pixels into packets of at most 128, each led by a byte holding the length minus one,
// with the top bit set when a single pixel is repeated. A A A B C C becomes 0x82 A, 0x00 B, 0x81
// C.
void PutRunLength(Bytes* out, const std::vector<DWORD>& pixels, bool withAlpha) {
  size_t i = 0;
  while (i < pixels.size()) {
    size_t run = 1;
    while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) ++run;
    if (run > 1) {
      out->push_back(static_cast<BYTE>(0x80 | (run - 1)));
      PutTgaPixel(out, pixels[i], withAlpha);
      i += run;
      continue;
    }
    // Grows while neighbours differ, so it stops one pixel late, with the first pixel of the
    // coming run already counted.
    size_t raw = 1;
    while (i + raw < pixels.size() && raw < 128 && pixels[i + raw] != pixels[i + raw - 1]) ++raw;
    // In the example above B and C are counted and C is given back. A packet stopped by the 128
    // limit gives one up too and carries 127; that pixel then opens the next packet.
    if (i + raw < pixels.size() && raw > 1) --raw;  // leave the start of the next run to it
    out->push_back(static_cast<BYTE>(raw - 1));
    for (size_t k = 0; k < raw; ++k) PutTgaPixel(out, pixels[i + k], withAlpha);
    i += raw;
  }
}

}  // namespace

d3dx::ArgbImage Pattern(UINT width, UINT height, bool withAlpha) {
  static constexpr BYTE Alphas[] = {0, 64, 128, 255, 200, 16, 255, 90};
  d3dx::ArgbImage image{width, height, std::vector<DWORD>(size_t{width} * height)};
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      // The factor 3 shifts the alpha sequence from row to row, so swapped or flipped rows show:
      // (1, 0) has 64 and (1, 1) has entry 4, 200.
      const DWORD alpha = withAlpha ? Alphas[(x + 3 * y) % 8] : 0xFF;
      // Red rises across and green down, both ending at 255: a width of 4 gives 0, 85, 170, 255. A
      // side of one pixel divides by 1 instead of 0 and stays at 0.
      const DWORD red = (x * 255) / (width > 1 ? width - 1 : 1), green = (y * 255) / (height > 1 ? height - 1 : 1);
      image.pixels[size_t{y} * width + x] = alpha << 24 | red << 16 | green << 8 | 0x40;
    }
  }
  return image;
}

// The levels must come already encoded and largest first, since they are appended as they are and
// only their number goes into the header.
Bytes Dds(D3DFORMAT format, UINT width, UINT height, const std::vector<d3dx::LevelBytes>& levels) {
  const bool compressed = d3dx::IsBlockCompressed(format);
  const d3dx::ChannelMasks masks = MasksOf(format);
  const UINT bits = compressed ? 0 : (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 32 : 16);
  // 0x4 announces a four-character code, 0x40 colour masks, and 0x1 an alpha mask beside them.
  const DWORD flags = compressed ? 0x4 : 0x40 | (masks[0] != 0 ? 0x1 : 0);
  // The D3DFORMAT value of a block-compressed format is its four-character code, so it can be
  // written directly.
  Bytes out = DdsHeader(width, height, static_cast<UINT>(levels.size()), flags, compressed ? DWORD(format) : 0, bits,
                        masks);
  for (const d3dx::LevelBytes& level : levels) Append(&out, level);
  return out;
}

// Takes the masks as given, so layouts that MasksOf does not list can be written as well.
Bytes MaskedDds(UINT bitCount, const d3dx::ChannelMasks& masks, UINT width, UINT height, const d3dx::LevelBytes& level) {
  Bytes out = DdsHeader(width, height, 1, 0x40 | (masks[0] != 0 ? 0x1 : 0), 0, bitCount, masks);
  Append(&out, level);
  return out;
}

Bytes Png(const d3dx::ArgbImage& image, bool withAlpha) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<BYTE> texels;
  for (DWORD argb : image.pixels) Put(&texels, argb, withAlpha ? 4 : 3);
  png_alloc_size_t size = 0;
  // Without a buffer this call only works out the size needed; the next one writes. A row stride
  // of 0 means tightly packed rows, which is how the texels were laid out.
  png_image_write_to_memory(&png, nullptr, &size, 0, texels.data(), 0, nullptr);
  Bytes out(size);
  png_image_write_to_memory(&png, out.data(), &size, 0, texels.data(), 0, nullptr);
  // The second call sets the size to the bytes it really wrote.
  out.resize(size);
  return out;
}

Bytes Jpeg(const d3dx::ArgbImage& image) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The handler must be in place before the compressor is created, as creation can already report
  // errors. The standard one ends the process on a fatal error, so no step below checks for
  // failure.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* memory = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, the library allocates the output with malloc and enlarges it as
  // needed, hence the free at the end.
  jpeg_mem_dest(&info, &memory, &size);
  info.image_width = image.width;
  info.image_height = image.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs the input colour space set beforehand, and fills in the components, so the quality and
  // sampling changes have to follow it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  // Full-resolution colour, so that decoded texels stay near the written ones.
  info.comp_info[0].h_samp_factor = 1;
  info.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  std::vector<BYTE> row(size_t{image.width} * 3);
  for (UINT y = 0; y < image.height; ++y) {
    for (UINT x = 0; x < image.width; ++x) {
      const DWORD argb = At(image, x, y);
      row[x * 3] = BYTE(argb >> 16);
      row[x * 3 + 1] = BYTE(argb >> 8);
      row[x * 3 + 2] = BYTE(argb);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Pointer and size are final only after jpeg_finish_compress has flushed the output, and
  // destroying the compressor does not free this buffer.
  Bytes out(memory, memory + size);
  jpeg_destroy_compress(&info);
  std::free(memory);
  return out;
}

Bytes Bmp24(const d3dx::ArgbImage& image) {
  const size_t stride = Stride(image.width, 24);
  Bytes out = BmpHeaders(image, 24, static_cast<LONG>(image.height), 0, 40, 0, stride * image.height);
  for (UINT row = 0; row < image.height; ++row) {
    const size_t start = out.size();
    // The positive height promises the bottom row first, so file row 0 is the last image row.
    for (UINT x = 0; x < image.width; ++x) Put(&out, At(image, x, image.height - 1 - row), 3);
    // Pads the row with zeros up to the stride: 3 pixels are 9 bytes and get 3 more.
    out.resize(start + stride, 0);
  }
  return out;
}

Bytes Bmp32WithAlpha(const d3dx::ArgbImage& image) {
  const size_t pixelBytes = size_t{image.width} * image.height * 4;
  Bytes out = BmpHeaders(image, 32, -static_cast<LONG>(image.height), 3, 108, 0, pixelBytes);
  // The negative height stores the top row first, and compression 3 says that masks are given.
  // They follow the first 40 header bytes in the order red, green, blue, alpha and end at byte 70
  // of the file.
  for (DWORD mask : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}) Put(&out, mask, 4);
  out.resize(14 + 108, 0);  // colour space fields of the longer header
  for (DWORD argb : image.pixels) Put(&out, argb, 4);
  return out;
}

// Each pixel gets a palette entry of its own and the pixel data are the entry numbers, so the
// image may have at most 256 pixels for the numbers to fit a byte.
Bytes Bmp8(const d3dx::ArgbImage& image) {
  const size_t stride = Stride(image.width, 8);
  const auto count = static_cast<UINT>(image.pixels.size());
  Bytes out = BmpHeaders(image, 8, static_cast<LONG>(image.height), 0, 40, count, stride * image.height);
  for (DWORD argb : image.pixels) Put(&out, argb & 0xFFFFFF, 4);
  for (UINT row = 0; row < image.height; ++row) {
    const size_t start = out.size();
    const UINT y = image.height - 1 - row;
    // Numbers count from the top left while rows are written from the bottom: a 4 by 4 image
    // starts with 12, 13, 14, 15.
    for (UINT x = 0; x < image.width; ++x) out.push_back(static_cast<BYTE>(y * image.width + x));
    out.resize(start + stride, 0);
  }
  return out;
}

Bytes Tga(const d3dx::ArgbImage& image, bool withAlpha, bool runLength) {
  // Type 2 is plain true colour and 10 its run-length form; the zeros mean no identification text,
  // no colour map and an origin of 0. With size, depth and descriptor the header comes to 18
  // bytes.
  Bytes out{0, 0, static_cast<BYTE>(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put(&out, image.width, 2);
  Put(&out, image.height, 2);
  out.push_back(withAlpha ? 32 : 24);
  out.push_back(withAlpha ? 0x28 : 0x00);  // 8 alpha bits, top-down; or bottom-up without alpha
  // Rows are put in file order before packing, so both forms share one order; the packer sees one
  // flat list, and a run may go on across the end of a row.
  std::vector<DWORD> inFileOrder;
  for (UINT row = 0; row < image.height; ++row) {
    const UINT y = withAlpha ? row : image.height - 1 - row;
    for (UINT x = 0; x < image.width; ++x) inFileOrder.push_back(At(image, x, y));
  }
  if (runLength) {
    PutRunLength(&out, inFileOrder, withAlpha);
  } else {
    for (DWORD argb : inFileOrder) PutTgaPixel(&out, argb, withAlpha);
  }
  return out;
}

// The folder is the same for every caller and is not emptied, so files from earlier runs may still
// be there. The closing slash lets a caller append a file name directly.
std::string TestFileFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "karnoby_texture_tests";
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}

bool WriteFile(const char* path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing comes first in the condition so that it happens even after a short write. Its result
  // counts because buffered bytes may reach the disk, and fail to, only then.
  return std::fclose(file) == 0 && written;
}

}  // namespace texture_fixtures
