// Accelerator tables, loaded from the program's resources as the message
// loop loads its own, and freed.
#include <cstddef>
#include <cstdint>

#include <windows.h>

#include "tests/fuzz/fuzz_input_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static karnoby_fuzz::InputResource table("#9", "#1");  // RT_ACCELERATOR 1
  table.Hold(data, size);
  if (HACCEL loaded = LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(1))) DestroyAcceleratorTable(loaded);
  return 0;
}
