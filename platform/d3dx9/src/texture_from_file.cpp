// D3DXCreateTextureFromFileA and its extended form: read the file, decode
// it, shape its levels as asked and upload them.
#include <cstdio>
#include <memory>

#include "texture_image.h"
#include "texture_levels.h"
#include "texture_upload.h"

namespace d3dx {
namespace {

// Larger files are no texture we could make.
constexpr long MaxFileBytes = 1L << 30;

// unique_ptr calls its deleter only for a non-null pointer, so fclose never sees the result of a
// failed fopen, and every return path closes the file.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

HRESULT ReadWholeFile(LPCSTR path, std::vector<BYTE>* out) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return E_FAIL;
  const long size = std::ftell(file.get());
  // ftell reports failure as -1, which the first test catches. The seek back to the start is
  // needed because the position is still at the end, where fread would find nothing.
  if (size < 0 || size > MaxFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return D3DXERR_INVALIDDATA;
  out->resize(static_cast<size_t>(size));
  // An empty file succeeds with no bytes and is left for the decoders to judge.
  if (std::fread(out->data(), 1, out->size(), file.get()) != out->size()) return E_FAIL;
  return S_OK;
}

// Describes the file as decoded, with its own level count, not the texture that was asked for.
D3DXIMAGE_INFO DescribeFile(const SurfaceImage& file, D3DXIMAGE_FILEFORMAT fileFormat) {
  return {file.width, file.height, 1, static_cast<UINT>(file.levels.size()), file.format, D3DRTYPE_TEXTURE, fileFormat};
}

}  // namespace
}  // namespace d3dx

HRESULT WINAPI D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, LPCSTR srcFile, UINT width, UINT height,
                                            UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* outSrcInfo, PALETTEENTRY* /*palette*/,
                                            IDirect3DTexture9** outTexture) {
  using namespace d3dx;
  // The output pointer is checked before it is cleared; after that, a failure to read, decode or
  // build the levels leaves the caller with a null texture.
  if (device == nullptr || srcFile == nullptr || outTexture == nullptr) return D3DERR_INVALIDCALL;
  *outTexture = nullptr;
  std::vector<BYTE> bytes;
  HRESULT result = ReadWholeFile(srcFile, &bytes);
  if (FAILED(result)) return result;
  SurfaceImage file;
  D3DXIMAGE_FILEFORMAT fileFormat;
  result = DecodeImageFile(bytes, &file, &fileFormat);
  if (FAILED(result)) return result;
  // This has to come before BuildTextureLevels, which is handed the image by move. It also means
  // the caller gets the file's description even if a later step fails.
  if (outSrcInfo != nullptr) *outSrcInfo = DescribeFile(file, fileFormat);
  SurfaceImage texture;
  const TextureRequest request{width, height, mipLevels, format, filter, mipFilter, colorKey};
  result = BuildTextureLevels(std::move(file), request, &texture);
  if (FAILED(result)) return result;
  return UploadSurface(device, texture, usage, pool, outTexture);
}

HRESULT WINAPI D3DXCreateTextureFromFileA(IDirect3DDevice9* device, LPCSTR srcFile, IDirect3DTexture9** outTexture) {
  // Argument checks and the clearing of outTexture are left to the extended call. The null source
  // info makes it skip DescribeFile.
  return D3DXCreateTextureFromFileExA(device, srcFile, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                      D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, outTexture);
}
