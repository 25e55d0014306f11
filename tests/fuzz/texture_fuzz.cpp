// Picture files loaded as the texture bank and the models load them: full
// mip chains in the file's own format, filtered with mirroring.
#include <cstddef>
#include <cstdint>

#include <d3dx9.h>

#include "tests/fuzz/fuzz_input_file.h"
#include "tests/fuzz/memory_texture_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = karnoby_fuzz::WriteInputFile(data, size, "picture");
  auto* device = new karnoby_fuzz::MemoryTextureDevice;
  constexpr DWORD filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR;
  D3DXIMAGE_INFO info;
  IDirect3DTexture9* texture = nullptr;
  if (SUCCEEDED(D3DXCreateTextureFromFileExA(device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                             D3DFMT_UNKNOWN, D3DPOOL_MANAGED, filter, filter, 0, &info, nullptr,
                                             &texture))) {
    texture->Release();
  }
  device->Release();
  return 0;
}
