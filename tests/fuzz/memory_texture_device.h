// A headless device whose textures are memory of any size, format and level
// count, laid out as the texture loader expects to write them.
#pragma once

#include "tests/support/device_double.h"

namespace karnoby_fuzz {

class MemoryTextureDevice final : public karnoby_test::DeviceDouble {
 public:
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture9** out, HANDLE*) override;
};

}  // namespace karnoby_fuzz
