// Choosing the start settings: the best windowed and full-screen choices
// the catalogue offers, the full-screen mode nearest the saved one, and
// which of the two the program starts in.
#include "shell/app_shell.h"

namespace {

// A format combination taken during a walk of the catalogue, with the
// desktop mode of its adapter.
struct ComboPick {
  AdapterRecord* adapter = nullptr;
  DeviceRecord* device = nullptr;
  FormatCombo* combo = nullptr;
  D3DDISPLAYMODE desktop{};
};

bool IsHardware(const DeviceRecord* device) { return device->deviceType == D3DDEVTYPE_HAL; }

bool IsAllZero(const D3DDISPLAYMODE& mode) {
  return mode.Width == 0 && mode.Height == 0 && mode.RefreshRate == 0 && mode.Format == D3DFMT_UNKNOWN;
}

// The saved mode when the adapter lists it exactly; else the last listed
// mode of the desktop's width; else the first mode of the saved format. Only
// modes of the saved format count. With none of them (a damaged settings
// file) the desktop mode, since a device asked for a mode of all zeros would
// never open and the program could not start again.
D3DDISPLAYMODE ChooseFullscreenMode(const AdapterRecord& adapter, const D3DDISPLAYMODE& desktop,
                                    const D3DDISPLAYMODE& saved) {
  D3DDISPLAYMODE chosen{};
  for (UINT i = 0; i < adapter.displayModes.Size(); ++i) {
    const D3DDISPLAYMODE& mode = adapter.Mode(i);
    if (mode.Format != saved.Format) continue;
    if (mode.Width == saved.Width && mode.Height == saved.Height && mode.RefreshRate == saved.RefreshRate) {
      return mode;
    }
    if (mode.Width == desktop.Width || IsAllZero(chosen)) chosen = mode;
  }
  return IsAllZero(chosen) ? desktop : chosen;
}

// The first of each option list, as the start settings take them.
void TakeFirstOptions(const FormatCombo& combo, bool wantsDepthBuffer, VideoChoice* choice) {
  if (wantsDepthBuffer) choice->depthFormat = ValueAt<D3DFORMAT>(combo.depthFormats, 0);
  choice->multisampleType = ValueAt<D3DMULTISAMPLE_TYPE>(combo.multisampleTypes, 0);
  choice->multisampleQuality = 0;
  choice->vertexProcessing = ValueAt<VertexProcessingKind>(combo.vertexProcessingKinds, 0);
}

}  // namespace

HRESULT AppShell::PickStartupMode() {
  // Each pick makes its own half current when it succeeds; the windowed one last.
  const bool fullscreenFound = PickFullscreenSettings();
  const bool windowedFound = PickWindowedSettings(false);
  if (fullscreenFound && (startFullscreen || !windowedFound)) settings.windowed = false;
  return fullscreenFound || windowedFound ? S_OK : ShellErrorNoUsableDevice;
}

bool AppShell::PickWindowedSettings(bool referenceOnly) {
  ComboPick pick;
  // A window shares the default adapter's desktop, whichever adapter draws it.
  if (FAILED(direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &pick.desktop))) return false;
  bool done = false;
  for (UINT a = 0; a < catalog.AdapterCount() && !done; ++a) {
    AdapterRecord* adapter = catalog.Adapter(a);
    for (UINT d = 0; d < adapter->devices.Size() && !done; ++d) {
      DeviceRecord* device = adapter->Device(d);
      if (referenceOnly && device->deviceType != D3DDEVTYPE_REF) continue;
      for (UINT c = 0; c < device->combos.Size() && !done; ++c) {
        FormatCombo* combo = device->Combo(c);
        if (!combo->windowed || combo->adapterFormat != pick.desktop.Format) continue;
        // Hardware drawing into a back buffer of the desktop's own format is as good as it gets.
        done = IsHardware(device) && combo->backBufferFormat == combo->adapterFormat;
        if (pick.combo == nullptr || (!IsHardware(pick.device) && IsHardware(device)) || done) {
          pick = {adapter, device, combo, pick.desktop};
        }
      }
    }
  }
  if (pick.combo == nullptr) return false;
  VideoChoice& choice = settings.windowedChoice;
  choice.adapter = pick.adapter;
  choice.device = pick.device;
  choice.combo = pick.combo;
  choice.displayMode = pick.desktop;
  TakeFirstOptions(*pick.combo, catalog.wantsDepthBuffer, &choice);
  choice.presentInterval = ValueAt<DWORD>(pick.combo->presentIntervals, 0);
  settings.windowed = true;
  return true;
}

bool AppShell::PickFullscreenSettings() {
  ComboPick pick;
  bool done = false;
  for (UINT a = 0; a < catalog.AdapterCount() && !done; ++a) {
    AdapterRecord* adapter = catalog.Adapter(a);
    D3DDISPLAYMODE desktop{};
    direct3d->GetAdapterDisplayMode(adapter->ordinal, &desktop);
    for (UINT d = 0; d < adapter->devices.Size() && !done; ++d) {
      DeviceRecord* device = adapter->Device(d);
      for (UINT c = 0; c < device->combos.Size() && !done; ++c) {
        FormatCombo* combo = device->Combo(c);
        if (combo->windowed) continue;
        const bool hardware = IsHardware(device);
        const bool matchesDesktop = combo->adapterFormat == desktop.Format;
        const bool matchesAdapter = combo->backBufferFormat == combo->adapterFormat;
        done = hardware && matchesDesktop && matchesAdapter;
        if (pick.combo == nullptr || (!IsHardware(pick.device) && hardware) ||
            (hardware && pick.combo->adapterFormat != desktop.Format && matchesDesktop) || done) {
          pick = {adapter, device, combo, desktop};
        }
      }
    }
  }
  if (pick.combo == nullptr) return false;
  VideoChoice& choice = settings.fullscreenChoice;
  choice.adapter = pick.adapter;
  choice.device = pick.device;
  choice.combo = pick.combo;
  choice.displayMode = ChooseFullscreenMode(*pick.adapter, pick.desktop, savedFullscreenMode);
  TakeFirstOptions(*pick.combo, catalog.wantsDepthBuffer, &choice);
  choice.presentInterval = D3DPRESENT_INTERVAL_DEFAULT;
  settings.windowed = false;
  return true;
}
