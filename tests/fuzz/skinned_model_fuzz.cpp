// Model files loaded as the game loads them, then drawn in every animation
// set they have, at its start and half a second in.
#include <cstddef>
#include <cstdint>

#include "media/skinned_model.h"
#include "tests/fuzz/fuzz_input_file.h"
#include "tests/support/recording_device.h"

namespace {

// More sets than any of the game's models has.
constexpr DWORD SetsTried = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = karnoby_fuzz::WriteInputFile(data, size, "model.x");
  auto* device = new karnoby_test::RecordingDevice;
  device->caps.MaxVertexBlendMatrices = size % 2 == 0 ? 4 : 2;  // hardware and software skinning both
  device->textureResult = D3DERR_OUTOFVIDEOMEMORY;  // textures have a target of their own; models draw untextured
  SkinnedModel model;
  if (SUCCEEDED(model.LoadFromFile(device, device->caps, path.c_str()))) {
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    for (DWORD set = 0; set < SetsTried; ++set) {
      model.DrawAnimated(&world, 0.0f, set);
      model.DrawAnimated(&world, 0.5f, set);
      device->Forget();
    }
  }
  model.ReleaseHierarchy();
  device->Release();
  return 0;
}
