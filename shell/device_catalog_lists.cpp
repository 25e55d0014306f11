// The option lists of one format combination: depth formats, multisample
// types and their conflicts, vertex-processing kinds, present intervals.
#include "shell/device_catalog.h"

namespace {

// Each function below tests a fixed row of candidates and appends those that pass, so the order
// here is the order of the lists. TakeFirstOptions takes element 0, which makes D16 the starting
// depth format wherever it is usable and meets the minimums. A failed check only skips its
// candidate, while a failed append ends the scan.
constexpr D3DFORMAT kDepthFormats[] = {D3DFMT_D16,   D3DFMT_D15S1,   D3DFMT_D24X8,
                                       D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
constexpr DWORD kLastMultisampleType = D3DMULTISAMPLE_16_SAMPLES;
// A windowed start takes the first interval listed: immediate where the device reports it, else
// the default. Full screen starts on the default whatever this order is.
constexpr DWORD kPresentIntervals[] = {D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT,
                                       D3DPRESENT_INTERVAL_ONE,       D3DPRESENT_INTERVAL_TWO,
                                       D3DPRESENT_INTERVAL_THREE,     D3DPRESENT_INTERVAL_FOUR};

// A window presents with the desktop, so it cannot wait for more than one
// refresh per frame.
bool WaitsSeveralRefreshes(DWORD interval) {
  return interval == D3DPRESENT_INTERVAL_TWO || interval == D3DPRESENT_INTERVAL_THREE ||
         interval == D3DPRESENT_INTERVAL_FOUR;
}

}  // namespace

HRESULT DeviceCatalog::ListDepthFormats(FormatCombo* combo) {
  for (const D3DFORMAT depthFormat : kDepthFormats) {
    // Asking for at least 1 stencil bit, with the default depth minimum, leaves D15S1, D24S8 and
    // D24X4S4.
    if (FormatDepthBits(depthFormat) < minDepthBits || FormatStencilBits(depthFormat) < minStencilBits) continue;
    // Two separate conditions: the device can make a depth surface of this format under the
    // adapter format, and that surface can be used with this back buffer.
    const bool usable =
        SUCCEEDED(direct3d->CheckDeviceFormat(combo->adapterOrdinal, combo->deviceType, combo->adapterFormat,
                                              D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, depthFormat)) &&
        SUCCEEDED(direct3d->CheckDepthStencilMatch(combo->adapterOrdinal, combo->deviceType, combo->adapterFormat,
                                                   combo->backBufferFormat, depthFormat));
    if (!usable) continue;
    const HRESULT appended = combo->depthFormats.Append(&depthFormat);
    if (FAILED(appended)) return appended;
  }
  return S_OK;
}

HRESULT DeviceCatalog::ListMultisampleTypes(FormatCombo* combo) {
  // Counts in DWORD because an enum has no increment. The walk starts at D3DMULTISAMPLE_NONE, so
  // where that is accepted it is element 0 and the program starts without multisampling.
  for (DWORD type = D3DMULTISAMPLE_NONE; type <= kLastMultisampleType; ++type) {
    const auto multisampleType = static_cast<D3DMULTISAMPLE_TYPE>(type);
    DWORD qualityLevels = 0;
    if (FAILED(direct3d->CheckDeviceMultiSampleType(combo->adapterOrdinal, combo->deviceType, combo->backBufferFormat,
                                                    combo->windowed, multisampleType, &qualityLevels))) {
      continue;
    }
    HRESULT appended = combo->multisampleTypes.Append(&multisampleType);
    // Both lists grow together, so one index serves for a type and its level count. If only the
    // first append succeeds the lists differ in length, but the error makes ScanFormatCombos
    // discard the combination.
    if (SUCCEEDED(appended)) appended = combo->multisampleQualities.Append(&qualityLevels);
    if (FAILED(appended)) return appended;
  }
  return S_OK;
}

HRESULT DeviceCatalog::ListDepthMultisampleConflicts(FormatCombo* combo) {
  // Without the wish for a depth buffer the depth list is empty and no conflict is recorded.
  // Otherwise each pair is tested: 2 depth formats and 3 types make 6 checks.
  for (UINT d = 0; d < combo->depthFormats.Size(); ++d) {
    for (UINT m = 0; m < combo->multisampleTypes.Size(); ++m) {
      const DepthMultisampleConflict pair{ValueAt<D3DFORMAT>(combo->depthFormats, d),
                                          ValueAt<D3DMULTISAMPLE_TYPE>(combo->multisampleTypes, m)};
      // The same question was asked for the back buffer in ListMultisampleTypes; here it is asked
      // for the depth format, and the level count is not needed.
      if (SUCCEEDED(direct3d->CheckDeviceMultiSampleType(combo->adapterOrdinal, combo->deviceType, pair.depthFormat,
                                                         combo->windowed, pair.multisampleType, nullptr))) {
        continue;
      }
      const HRESULT appended = combo->conflicts.Append(&pair);
      if (FAILED(appended)) return appended;
    }
  }
  return S_OK;
}

HRESULT DeviceCatalog::ListVertexProcessingKinds(const DeviceRecord& device, FormatCombo* combo) {
  VertexProcessingKind offered[3];
  UINT count = 0;
  // Pure is offered only together with hardware processing. A device with both bits fills all 3
  // places, one with transform and light alone gives Hardware and Software, and one with neither
  // gives Software only.
  if ((device.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0) {
    if ((device.caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0) offered[count++] = VertexProcessingPure;
    offered[count++] = VertexProcessingHardware;
  }
  offered[count++] = VertexProcessingSoftware;
  for (UINT i = 0; i < count; ++i) {
    // The callback may refuse every kind; the list then stays empty and FillFormatCombo does not
    // keep the combination.
    if (!Accepts(device.caps, offered[i], combo->backBufferFormat)) continue;
    const HRESULT appended = combo->vertexProcessingKinds.Append(&offered[i]);
    if (FAILED(appended)) return appended;
  }
  return S_OK;
}

HRESULT DeviceCatalog::ListPresentIntervals(const DeviceRecord& device, FormatCombo* combo) {
  // A device reporting only the immediate and one-refresh bits gets immediate, default and one.
  // The default's value is 0, so testing it against the capability bits would always reject it.
  for (const DWORD interval : kPresentIntervals) {
    if (combo->windowed && WaitsSeveralRefreshes(interval)) continue;
    // The default interval needs no capability bit.
    if (interval != D3DPRESENT_INTERVAL_DEFAULT && (device.caps.PresentationIntervals & interval) == 0) continue;
    const HRESULT appended = combo->presentIntervals.Append(&interval);
    if (FAILED(appended)) return appended;
  }
  return S_OK;
}

bool DeviceCatalog::Accepts(const D3DCAPS9& caps, VertexProcessingKind kind, D3DFORMAT backBufferFormat) const {
  return acceptCallback == nullptr || acceptCallback(caps, kind, backBufferFormat);
}
