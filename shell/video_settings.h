// The chosen display settings: one choice for a window and one for full
// screen, and which of the two is current.
#pragma once

#include <d3d9.h>

#include "shell/device_catalog.h"

// One display choice. The pointers refer into the catalogue, which lives as
// long as the shell.
struct VideoChoice {
  AdapterRecord* adapter = nullptr;
  DeviceRecord* device = nullptr;
  FormatCombo* combo = nullptr;  // its ordinal, device type and back-buffer format are the current ones
  D3DDISPLAYMODE displayMode{};  // the desktop mode in a window, the mode to switch to in full screen
  D3DFORMAT depthFormat = D3DFMT_UNKNOWN;
  D3DMULTISAMPLE_TYPE multisampleType = D3DMULTISAMPLE_NONE;
  DWORD multisampleQuality = 0;
  VertexProcessingKind vertexProcessing = VertexProcessingSoftware;
  DWORD presentInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

// A plain value: the settings dialog edits a copy and hands it back whole.
// The accessors work on the current half.
struct VideoSettings {
  AdapterRecord* CurrentAdapter() const { return Current().adapter; }
  DeviceRecord* CurrentDevice() const { return Current().device; }
  FormatCombo* CurrentCombo() const { return Current().combo; }
  UINT CurrentAdapterOrdinal() const { return Current().combo->adapterOrdinal; }
  D3DDEVTYPE CurrentDeviceType() const { return Current().combo->deviceType; }
  D3DFORMAT CurrentBackBufferFormat() const { return Current().combo->backBufferFormat; }
  D3DDISPLAYMODE CurrentDisplayMode() const { return Current().displayMode; }
  D3DFORMAT CurrentDepthFormat() const { return Current().depthFormat; }
  void SetCurrentDepthFormat(D3DFORMAT format) { Current().depthFormat = format; }
  D3DMULTISAMPLE_TYPE CurrentMultisampleType() const { return Current().multisampleType; }
  void SetCurrentMultisampleType(D3DMULTISAMPLE_TYPE type) { Current().multisampleType = type; }
  DWORD CurrentMultisampleQuality() const { return Current().multisampleQuality; }
  void SetCurrentMultisampleQuality(DWORD quality) { Current().multisampleQuality = quality; }
  VertexProcessingKind CurrentVertexProcessing() const { return Current().vertexProcessing; }
  void SetCurrentVertexProcessing(VertexProcessingKind kind) { Current().vertexProcessing = kind; }
  DWORD CurrentPresentInterval() const { return Current().presentInterval; }
  void SetCurrentPresentInterval(DWORD interval) { Current().presentInterval = interval; }

  bool windowed = true;  // the windowed choice is current, else the full-screen one
  VideoChoice windowedChoice;
  VideoChoice fullscreenChoice;

 private:
  const VideoChoice& Current() const { return windowed ? windowedChoice : fullscreenChoice; }
  VideoChoice& Current() { return windowed ? windowedChoice : fullscreenChoice; }
};

// The device-creation behaviour flags of a vertex-processing kind; 0 for an
// unknown kind.
constexpr DWORD BehaviorFlagsFor(VertexProcessingKind kind) {
  switch (kind) {
    case VertexProcessingSoftware:
      return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    case VertexProcessingHardware:
      return D3DCREATE_HARDWARE_VERTEXPROCESSING;
    case VertexProcessingPure:
      return D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
  }
  return 0;
}
