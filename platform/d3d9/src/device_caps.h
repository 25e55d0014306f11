// The capabilities the hardware device reports, worked out from the adapter.
#pragma once

#include <d3d9caps.h>

#include "adapter_probe.h"

namespace d3d9 {

// Fills the capabilities of the hardware device from what the adapter reports.
void FillDeviceCaps(const AdapterInfo& adapter, D3DCAPS9* outCaps);

}  // namespace d3d9
