// The dialog's handlers from the adapter down to the refresh rate: each
// stores its list's choice in the working copy and refills the lists that
// depend on it. Selections they make are posted, so the cascade unrolls one
// list at a time from the dialog's loop.
#include <cstdio>
#include <initializer_list>

#include "shell/settings_dialog.h"
#include "shell/settings_dialog_names.h"

namespace {

// A list row carries its choice as item data: a pointer for a device, a number for a format, a
// size or a rate. In full screen the path runs from adapter to device, screen mode, adapter
// format, resolution and refresh rate, and each refill selects the row matching the working copy
// or else the first. A window gets one fixed row per mode list instead. The resolution and
// refresh-rate handlers then return early, so the desktop's mode is not written over the
// remembered full-screen one.
constexpr int ModeTextBytes = 50;

// Packs a size into one number, height in the upper 16 bits and width in the lower: 1024 by 768
// becomes 0x03000400. ResolutionPicked unpacks it, so the two must change together.
LPARAM ResolutionData(UINT width, UINT height) {
  return static_cast<LPARAM>((height & 0xFFFF) << 16 | (width & 0xFFFF));
}

// The text also serves as the key by which RefillResolutions drops repeated sizes. Two ints of at
// most 11 characters and the 4 between them fit the buffer with room to spare.
void ResolutionText(UINT width, UINT height, char (&text)[ModeTextBytes]) {
  std::snprintf(text, ModeTextBytes, "%d by %d", static_cast<int>(width), static_cast<int>(height));
}

// Direct3D uses rate 0 for the adapter's default, hence words instead of "0 Hz".
void RefreshRateText(UINT rate, char (&text)[ModeTextBytes]) {
  if (rate == 0) {
    std::snprintf(text, ModeTextBytes, "Default Rate");
  } else {
    std::snprintf(text, ModeTextBytes, "%d Hz", static_cast<int>(rate));
  }
}

}  // namespace

// The accessor in working dereferences the combo, so the null test must come first. 0 is no
// Direct3D device type: in AdapterPicked it matches no device, and the first row is taken.
D3DDEVTYPE DisplaySettingsDialog::CurrentDeviceType() const {
  return working.CurrentCombo() != nullptr ? working.CurrentDeviceType() : static_cast<D3DDEVTYPE>(0);
}

D3DFORMAT DisplaySettingsDialog::CurrentBackBufferFormat() const {
  return working.CurrentCombo() != nullptr ? working.CurrentBackBufferFormat() : D3DFMT_UNKNOWN;
}

void DisplaySettingsDialog::AdapterPicked() {
  AdapterRecord* adapter = Chosen<AdapterRecord>(ControlDisplayAdapter);
  if (adapter == nullptr) return;
  CurrentHalf().adapter = adapter;
  // The combo is left as it was, so CurrentDeviceType still tells the type chosen before. If a REF
  // device was current and the new adapter has one, that row is selected again.
  ClearChoices(ControlRenderDevice);
  for (UINT i = 0; i < adapter->devices.Size(); ++i) {
    DeviceRecord* device = adapter->Device(i);
    AddChoice(ControlRenderDevice, reinterpret_cast<LPARAM>(device), DeviceTypeName(device->deviceType));
    if (device->deviceType == CurrentDeviceType())
      SelectChoiceByData(ControlRenderDevice, reinterpret_cast<LPARAM>(device));
  }
  // An adapter without devices leaves the list empty; nothing is posted then and the cascade ends
  // here.
  SelectFirstIfNone(ControlRenderDevice);
}

void DisplaySettingsDialog::DevicePicked() {
  DeviceRecord* device = Chosen<DeviceRecord>(ControlRenderDevice);
  if (device == nullptr) return;
  CurrentHalf().device = device;
  bool anyWindowed = false;
  bool anyFullscreen = false;
  // One pass over the combos finds which screen modes the device offers at all; a mode without a
  // combo has its button disabled.
  for (UINT i = 0; i < device->combos.Size(); ++i) {
    (device->Combo(i)->windowed ? anyWindowed : anyFullscreen) = true;
  }
  EnableWindow(GetDlgItem(window, ControlWindowed), anyWindowed ? TRUE : FALSE);
  EnableWindow(GetDlgItem(window, ControlFullscreen), anyFullscreen ? TRUE : FALSE);
  // A window stays chosen only if the device has a windowed combo. With working.windowed true and
  // full-screen combos alone, the full-screen button is checked, and ScreenModePicked then stores
  // false.
  CheckRadioButton(window, ControlWindowed, ControlFullscreen,
                   working.windowed && anyWindowed ? ControlWindowed : ControlFullscreen);
  // Checking a button by program posts nothing: the screen mode follows at once.
  ScreenModePicked();
}

void DisplaySettingsDialog::ScreenModePicked() {
  AdapterRecord* adapter = Chosen<AdapterRecord>(ControlDisplayAdapter);
  DeviceRecord* device = Chosen<DeviceRecord>(ControlRenderDevice);
  if (adapter == nullptr || device == nullptr) return;
  // Set before the pointers are stored: the windowed and full-screen choices each keep their own
  // adapter and device, and this flag tells which choice is current.
  working.windowed = IsChecked(ControlWindowed);
  CurrentHalf().adapter = adapter;
  CurrentHalf().device = device;
  if (working.windowed) {
    FillWindowedModeLists();
  } else {
    RefillAdapterFormats(*device);
    EnableModeLists(true);
  }
}

// A window shows the desktop's mode: one fixed item in each mode list.
void DisplaySettingsDialog::FillWindowedModeLists() {
  const D3DDISPLAYMODE mode = working.windowedChoice.displayMode;
  char text[ModeTextBytes];
  ClearChoices(ControlAdapterFormat);
  AddChoice(ControlAdapterFormat, static_cast<LPARAM>(mode.Format), FormatName(mode.Format));
  // This still posts a selection command. AdapterFormatPicked then skips its full-screen part but
  // refills the back-buffer formats, which a window needs too.
  SelectChoiceAt(ControlAdapterFormat, 0);
  ClearChoices(ControlResolution);
  ResolutionText(mode.Width, mode.Height, text);
  AddChoice(ControlResolution, ResolutionData(mode.Width, mode.Height), text);
  SelectChoiceAt(ControlResolution, 0);
  ClearChoices(ControlRefreshRate);
  RefreshRateText(mode.RefreshRate, text);
  AddChoice(ControlRefreshRate, static_cast<LPARAM>(mode.RefreshRate), text);
  SelectChoiceAt(ControlRefreshRate, 0);
  EnableModeLists(false);
}

void DisplaySettingsDialog::EnableModeLists(bool enable) {
  for (int id : {ControlAdapterFormat, ControlResolution, ControlRefreshRate}) {
    EnableWindow(GetDlgItem(window, id), enable ? TRUE : FALSE);
  }
}

// Combos that differ only in other fields repeat an adapter format, so each format text is added
// once: three combos on X8R8G8B8 give one row. The format remembered for full screen is selected
// if the device still has it.
void DisplaySettingsDialog::RefillAdapterFormats(const DeviceRecord& device) {
  const D3DFORMAT wanted = working.fullscreenChoice.displayMode.Format;
  ClearChoices(ControlAdapterFormat);
  for (UINT i = 0; i < device.combos.Size(); ++i) {
    const D3DFORMAT format = device.Combo(i)->adapterFormat;
    if (HasChoiceText(ControlAdapterFormat, FormatName(format))) continue;
    AddChoice(ControlAdapterFormat, static_cast<LPARAM>(format), FormatName(format));
    if (format == wanted) SelectChoiceByData(ControlAdapterFormat, static_cast<LPARAM>(format));
  }
  SelectFirstIfNone(ControlAdapterFormat);
}

void DisplaySettingsDialog::AdapterFormatPicked() {
  // In a window the list holds only the desktop's format, which must not replace the full-screen
  // one.
  if (!IsChecked(ControlWindowed)) {
    AdapterRecord* adapter = Chosen<AdapterRecord>(ControlDisplayAdapter);
    const auto format = static_cast<D3DFORMAT>(ChosenData(ControlAdapterFormat));
    working.fullscreenChoice.displayMode.Format = format;
    if (adapter != nullptr) RefillResolutions(*adapter, format);
  }
  DeviceRecord* device = Chosen<DeviceRecord>(ControlRenderDevice);
  if (device == nullptr) return;
  // Reached in both screen modes, since the back-buffer list depends on the device and not only on
  // the full-screen mode.
  RefillBackBufferFormats(*device);
}

// The adapter's modes repeat a size for each refresh rate: 800 by 600 at 60 and at 75 Hz make one
// row here, and ResolutionPicked separates the rates. The remembered size survives a change of
// format if the new format offers it.
void DisplaySettingsDialog::RefillResolutions(const AdapterRecord& adapter, D3DFORMAT format) {
  const D3DDISPLAYMODE wanted = working.fullscreenChoice.displayMode;
  char text[ModeTextBytes];
  ClearChoices(ControlResolution);
  for (UINT i = 0; i < adapter.displayModes.Size(); ++i) {
    const D3DDISPLAYMODE& mode = adapter.Mode(i);
    if (mode.Format != format) continue;
    ResolutionText(mode.Width, mode.Height, text);
    if (HasChoiceText(ControlResolution, text)) continue;
    const LPARAM data = ResolutionData(mode.Width, mode.Height);
    AddChoice(ControlResolution, data, text);
    if (mode.Width == wanted.Width && mode.Height == wanted.Height) SelectChoiceByData(ControlResolution, data);
  }
  SelectFirstIfNone(ControlResolution);
}

void DisplaySettingsDialog::ResolutionPicked() {
  if (working.windowed) return;
  AdapterRecord* adapter = Chosen<AdapterRecord>(ControlDisplayAdapter);
  if (adapter == nullptr) return;
  const auto size = static_cast<DWORD>(ChosenData(ControlResolution));
  // A reference, so the new size goes straight into the working copy, while RefreshRate keeps the
  // earlier rate for the comparison in the loop.
  D3DDISPLAYMODE& wanted = working.fullscreenChoice.displayMode;
  // Undoes ResolutionData: 0x03000400 gives width 0x0400, or 1024, and height 0x0300, or 768.
  wanted.Width = size & 0xFFFF;
  wanted.Height = size >> 16;
  const auto format = static_cast<D3DFORMAT>(ChosenData(ControlAdapterFormat));
  char text[ModeTextBytes];
  ClearChoices(ControlRefreshRate);
  for (UINT i = 0; i < adapter->displayModes.Size(); ++i) {
    const D3DDISPLAYMODE& mode = adapter->Mode(i);
    if (mode.Format != format || mode.Width != wanted.Width || mode.Height != wanted.Height) continue;
    RefreshRateText(mode.RefreshRate, text);
    if (HasChoiceText(ControlRefreshRate, text)) continue;
    AddChoice(ControlRefreshRate, static_cast<LPARAM>(mode.RefreshRate), text);
    if (mode.RefreshRate == wanted.RefreshRate)
      SelectChoiceByData(ControlRefreshRate, static_cast<LPARAM>(mode.RefreshRate));
  }
  // With 75 Hz remembered and only 60 and 85 on offer, no row matched, so the first is selected
  // and RefreshRatePicked stores it later.
  SelectFirstIfNone(ControlRefreshRate);
}

void DisplaySettingsDialog::RefreshRatePicked() {
  if (working.windowed) return;
  working.fullscreenChoice.displayMode.RefreshRate = static_cast<UINT>(ChosenData(ControlRefreshRate));
}
