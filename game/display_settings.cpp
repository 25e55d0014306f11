// "display.dat": eight little-endian 32-bit fields.
#include "game/display_settings.h"

#include <cstdint>

#include "world/whole_file.h"

// Converts the display settings to and from a fixed record of eight 32-bit fields. Reading fills
// the caller's settings in file order and stops at the first field that is cut short, so values
// put there beforehand, such as the defaults, stay in the rest. Writing emits the same fields in
// the same order, and the two directions must be changed together.
DisplaySettings DefaultDisplaySettings() { return {true, {0, 1, 2}, {640, 480, 60, D3DFMT_R5G6B5}}; }

namespace {

// Goes through an unsigned read, so the bits 0xFFFFFFFF come back as -1.
bool TakeI32(ByteReader& reader, std::int32_t& value) {
  std::uint32_t bits;
  if (!reader.TakeU32(bits)) return false;
  value = static_cast<std::int32_t>(bits);
  return true;
}

void ReadFields(ByteReader& reader, DisplaySettings& settings) {
  std::uint32_t flag, format;
  if (!reader.TakeU32(flag)) return;
  // Only the field's lowest byte counts, as one byte of flag.
  settings.startFullscreen = (flag & 0xFF) != 0;
  // The chain stops at the first missing field: a 12-byte file supplies the flag, shot and jump,
  // and leaves pose and the whole mode alone.
  if (!TakeI32(reader, settings.buttons.shot) || !TakeI32(reader, settings.buttons.jump) ||
      !TakeI32(reader, settings.buttons.pose))
    return;
  D3DDISPLAYMODE& mode = settings.fullscreenMode;
  if (!reader.TakeU32(mode.Width) || !reader.TakeU32(mode.Height) || !reader.TakeU32(mode.RefreshRate)) return;
  if (reader.TakeU32(format)) mode.Format = static_cast<D3DFORMAT>(format);
}

}  // namespace

bool ReadDisplaySettings(const char* path, DisplaySettings& settings) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileStart(path, DisplaySettingsFileBytes, bytes)) return false;
  ByteReader reader(bytes);
  ReadFields(reader, settings);
  return true;
}

bool WriteDisplaySettings(const char* path, const DisplaySettings& settings) {
  std::vector<std::uint8_t> bytes;
  PutU32(bytes, settings.startFullscreen ? 1 : 0);
  for (std::int32_t button : {settings.buttons.shot, settings.buttons.jump, settings.buttons.pose})
    PutU32(bytes, static_cast<std::uint32_t>(button));
  const D3DDISPLAYMODE& mode = settings.fullscreenMode;
  for (std::uint32_t field : {mode.Width, mode.Height, mode.RefreshRate, static_cast<std::uint32_t>(mode.Format)})
    PutU32(bytes, field);
  return ReplaceFile(path, bytes);
}
