// Building the device text from the device type, the behaviour flags the
// device was made with and the adapter's description.
#include "shell/device_stats_text.h"

#include "shell/bounded_append.h"
#include "shell/text_convert.h"

namespace {

const char* DeviceTypeWord(D3DDEVTYPE type) {
  switch (type) {
    case D3DDEVTYPE_HAL:
      return "HAL";
    case D3DDEVTYPE_REF:
      return "REF";
    case D3DDEVTYPE_SW:
      return "SW";
    default:
      return "";
  }
}

// Hardware vertex processing on anything but a hardware device is simulated.
const char* VertexProcessingWords(bool hal, DWORD flags) {
  const bool hardware = (flags & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0;
  if (hardware && (flags & D3DCREATE_PUREDEVICE) != 0) return hal ? " (pure hw vp)" : " (simulated pure hw vp)";
  if (hardware) return hal ? " (hw vp)" : " (simulated hw vp)";
  if ((flags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0) return " (sw vp)";
  return "";
}

}  // namespace

void BuildDeviceStatsText(char* out, D3DDEVTYPE type, DWORD behaviorFlags, const char* description) {
  const bool hal = type == D3DDEVTYPE_HAL;
  CopyBounded(out, DeviceTypeWord(type), static_cast<int>(DeviceStatsTextBytes));
  AppendBounded(out, DeviceStatsTextBytes, VertexProcessingWords(hal, behaviorFlags));
  if (!hal) return;
  AppendBounded(out, DeviceStatsTextBytes, ": ");
  char adapterName[512];
  if (FAILED(CopyBounded(adapterName, description, sizeof adapterName))) return;
  AppendBounded(out, DeviceStatsTextBytes, adapterName);
}
