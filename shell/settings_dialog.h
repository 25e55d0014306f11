// The display-settings dialog: lets the player choose between window and
// full screen and, among what the device catalogue lists for the current
// adapter and device, every display and device option. It edits a working
// copy of the settings; the caller takes it only after OK.
#pragma once

#include <windows.h>

#include "shell/device_catalog.h"
#include "shell/video_settings.h"

constexpr WORD DisplaySettingsDialogResource = 144;

// The dialog's controls.
enum DisplaySettingsControl : int {
  ControlRenderDevice = 1000,
  ControlDisplayAdapter = 1002,
  ControlAdapterFormat = 1003,
  ControlResolution = 1004,
  ControlMultisampleType = 1005,
  ControlRefreshRate = 1006,
  ControlBackBufferFormat = 1007,
  ControlDepthStencilFormat = 1008,
  ControlVertexProcessing = 1009,
  ControlPresentInterval = 1010,
  ControlMultisampleQuality = 1011,
  ControlWindowed = 1016,
  ControlFullscreen = 1018,
};

class DisplaySettingsDialog {
 public:
  // Becomes the DialogInstance; copies the whole settings record.
  DisplaySettingsDialog(DeviceCatalog* catalog, const VideoSettings* settings);

  // Shows the dialog modally over parent: 1 after OK, 2 after Cancel, the
  // failure value (-1) when it cannot be shown.
  int RunModal(HWND parent);
  // The working copy over *settings: the windowed flag and both halves.
  void CopyOutSettings(VideoSettings* settings) const;

  // The dialog procedure: every message goes to DialogInstance.
  static INT_PTR StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL HandleDialogMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Initialize(HWND dialogWindow);
  void Dispatch(WORD control, WORD notification);

  // One per list and one for the radio pair; each refills the lists below it
  // (settings_dialog_handlers.cpp, settings_dialog_device.cpp).
  void AdapterPicked();
  void DevicePicked();
  void ScreenModePicked();
  void AdapterFormatPicked();
  void ResolutionPicked();
  void RefreshRatePicked();
  void BackBufferFormatPicked();
  void DepthFormatPicked();
  void MultisampleTypePicked();
  void MultisampleQualityPicked();
  void VertexProcessingPicked();
  void PresentIntervalPicked();

  void FillWindowedModeLists();
  void RefillAdapterFormats(const DeviceRecord& device);
  void RefillResolutions(const AdapterRecord& adapter, D3DFORMAT format);
  void RefillBackBufferFormats(const DeviceRecord& device);
  void RefillDepthFormats(const FormatCombo& combo);
  void EnableModeLists(bool enable);

  // The half of the working copy that its windowed flag selects, and what
  // its format combination fixes (no device type or format without one).
  VideoChoice& CurrentHalf() { return working.windowed ? working.windowedChoice : working.fullscreenChoice; }
  D3DDEVTYPE CurrentDeviceType() const;
  D3DFORMAT CurrentBackBufferFormat() const;

  // List operations on a control of the dialog (settings_dialog_lists.cpp).
  void AddChoice(int id, LPARAM data, const char* text);
  void SelectChoiceByData(int id, LPARAM data);
  void SelectChoiceAt(int id, int index);
  // After a refill: the first item, when the list has items and none is chosen.
  void SelectFirstIfNone(int id);
  LPARAM ChosenData(int id) const;
  bool HasChoice(int id) const;
  int ChoiceCount(int id) const;
  void ClearChoices(int id);
  bool HasChoiceText(int id, const char* text) const;
  bool IsChecked(int id) const;

  template <typename Record>
  Record* Chosen(int id) const {
    return reinterpret_cast<Record*>(ChosenData(id));
  }

  HWND window = nullptr;
  DeviceCatalog* catalog;
  VideoSettings working;
};

// The dialog constructed last; the dialog procedure reaches it through this.
extern DisplaySettingsDialog* DialogInstance;
