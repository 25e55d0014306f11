// Device catalogues a test writes by hand, record by record, for the
// display-settings dialog to offer.
#pragma once

#include <utility>
#include <vector>

#include "shell/device_catalog.h"
#include "shell/video_settings.h"

namespace shell_test {

struct ComboOptions {
  D3DFORMAT adapterFormat;
  D3DFORMAT backBufferFormat;
  bool windowed;
  std::vector<D3DFORMAT> depthFormats;
  std::vector<std::pair<D3DMULTISAMPLE_TYPE, DWORD>> multisampleTypes;  // type and quality-level count
  std::vector<DepthMultisampleConflict> conflicts;
  std::vector<VertexProcessingKind> vertexProcessingKinds;
  std::vector<DWORD> presentIntervals;
};

// Each appends a record the catalogue then owns.
AdapterRecord* AddAdapter(DeviceCatalog* catalog, UINT ordinal, const char* description,
                          const std::vector<D3DDISPLAYMODE>& modes);
DeviceRecord* AddDevice(AdapterRecord* adapter, D3DDEVTYPE type);
FormatCombo* AddCombo(DeviceRecord* device, const ComboOptions& options);

// A choice of that combination with its first option of each kind.
VideoChoice ChoiceOf(AdapterRecord* adapter, DeviceRecord* device, FormatCombo* combo, const D3DDISPLAYMODE& mode);

}  // namespace shell_test
