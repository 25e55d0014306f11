// Hand-written device catalogues.
#include "tests/shell/test_catalog.h"

#include <cstring>

namespace shell_test {

namespace {

// Builds a device catalogue from the top down: an adapter, then its devices, then their format
// combinations. Each step hangs a new record on its parent and returns it for the next step.
// Ordinals and device types are copied down from the parent at that moment, so a later change to
// the parent does not reach records already added.
template <typename T>
void AppendAll(GrowList* list, const std::vector<T>& values) {
  for (const T& value : values) list->Append(&value);
}

}  // namespace

AdapterRecord* AddAdapter(DeviceCatalog* catalog, UINT ordinal, const char* description,
                          const std::vector<D3DDISPLAYMODE>& modes) {
  auto* adapter = new AdapterRecord;
  adapter->ordinal = ordinal;
  std::strncpy(adapter->identifier.Description, description, sizeof(adapter->identifier.Description) - 1);
  AppendAll(&adapter->displayModes, modes);
  catalog->adapters.Append(adapter);
  return adapter;
}

DeviceRecord* AddDevice(AdapterRecord* adapter, D3DDEVTYPE type) {
  auto* device = new DeviceRecord;
  device->adapterOrdinal = adapter->ordinal;
  device->deviceType = type;
  adapter->devices.Append(device);
  return device;
}

FormatCombo* AddCombo(DeviceRecord* device, const ComboOptions& options) {
  auto* combo = new FormatCombo(device->adapterOrdinal, device->deviceType, options.adapterFormat,
                                options.backBufferFormat, options.windowed);
  AppendAll(&combo->depthFormats, options.depthFormats);
  // The two lists run in parallel: the quality count at an index belongs to the multisample type
  // at the same index, so both must grow together.
  for (const auto& [type, qualities] : options.multisampleTypes) {
    combo->multisampleTypes.Append(&type);
    combo->multisampleQualities.Append(&qualities);
  }
  AppendAll(&combo->conflicts, options.conflicts);
  AppendAll(&combo->vertexProcessingKinds, options.vertexProcessingKinds);
  AppendAll(&combo->presentIntervals, options.presentIntervals);
  device->combos.Append(combo);
  return combo;
}

VideoChoice ChoiceOf(AdapterRecord* adapter, DeviceRecord* device, FormatCombo* combo, const D3DDISPLAYMODE& mode) {
  VideoChoice choice;
  choice.adapter = adapter;
  choice.device = device;
  choice.combo = combo;
  choice.displayMode = mode;
  // Only the depth formats may be empty, which gives D3DFMT_UNKNOWN. The other three lists are
  // read at index 0 without a size check, so the combination needs at least one entry in each.
  choice.depthFormat = combo->depthFormats.Size() > 0 ? ValueAt<D3DFORMAT>(combo->depthFormats, 0) : D3DFMT_UNKNOWN;
  choice.multisampleType = ValueAt<D3DMULTISAMPLE_TYPE>(combo->multisampleTypes, 0);
  choice.vertexProcessing = ValueAt<VertexProcessingKind>(combo->vertexProcessingKinds, 0);
  choice.presentInterval = ValueAt<DWORD>(combo->presentIntervals, 0);
  return choice;
}

}  // namespace shell_test
