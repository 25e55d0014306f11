// "display.dat" as the game reads it at start.
#include <cstddef>
#include <cstdint>

#include "game/display_settings.h"
#include "tests/fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = karnoby_fuzz::WriteInputFile(data, size, "display.dat");
  DisplaySettings settings = DefaultDisplaySettings();
  ReadDisplaySettings(path.c_str(), settings);
  return 0;
}
