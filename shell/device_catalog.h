// What the machine's Direct3D adapters offer, recorded once at start: each
// adapter's display modes and device types, and for each device the format
// combinations it accepts with their depth, multisample, vertex-processing
// and present-interval options. Start settings and the display-settings
// dialog choose only among what is listed here.
#pragma once

#include <d3d9.h>

#include "shell/grow_list.h"

// How the device processes vertices; the catalogue lists Pure, Hardware,
// then Software.
enum VertexProcessingKind : DWORD {
  VertexProcessingSoftware = 0,
  VertexProcessingHardware = 2,
  VertexProcessingPure = 3,  // hardware vertex processing on a pure device
};

// Whether the application takes a device in one vertex-processing kind for
// a back-buffer format. Null accepts every one.
using AcceptDeviceCallback = bool (*)(const D3DCAPS9& caps, VertexProcessingKind kind, D3DFORMAT backBufferFormat);

// The element of a value list at index, and the record a pointer list holds.
template <typename T>
T& ValueAt(const GrowList& list, UINT index) {
  return *static_cast<T*>(list.At(index));
}
template <typename T>
T* RecordAt(const GrowList& list, UINT index) {
  return static_cast<T*>(list.At(index));
}

// A depth/stencil format and a multisample type that do not work together.
struct DepthMultisampleConflict {
  D3DFORMAT depthFormat;
  D3DMULTISAMPLE_TYPE multisampleType;
};
static_assert(sizeof(DepthMultisampleConflict) == 8, "listed as 8-byte values");

// One accepted pairing of adapter format, back-buffer format and use.
struct FormatCombo {
  FormatCombo(UINT adapterOrdinal, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
              bool windowed)
      : adapterOrdinal(adapterOrdinal),
        deviceType(deviceType),
        adapterFormat(adapterFormat),
        backBufferFormat(backBufferFormat),
        windowed(windowed) {}

  UINT adapterOrdinal;
  D3DDEVTYPE deviceType;
  D3DFORMAT adapterFormat;
  D3DFORMAT backBufferFormat;
  bool windowed;                                                        // in a window, else full screen
  GrowList depthFormats{false, sizeof(D3DFORMAT)};                      // working with both formats
  GrowList multisampleTypes{false, sizeof(D3DMULTISAMPLE_TYPE)};        // for this back buffer and use
  GrowList multisampleQualities{false, sizeof(DWORD)};                  // level count per type, same index
  GrowList conflicts{false, sizeof(DepthMultisampleConflict)};          // pairs that fail together
  GrowList vertexProcessingKinds{false, sizeof(VertexProcessingKind)};  // offered and accepted
  GrowList presentIntervals{false, sizeof(DWORD)};                      // D3DPRESENT_INTERVAL_ values
};

// One device type of an adapter; owns its combinations.
struct DeviceRecord {
  DeviceRecord() = default;
  DeviceRecord(const DeviceRecord&) = delete;
  DeviceRecord& operator=(const DeviceRecord&) = delete;
  ~DeviceRecord();

  FormatCombo* Combo(UINT index) const { return RecordAt<FormatCombo>(combos, index); }

  UINT adapterOrdinal = 0;
  D3DDEVTYPE deviceType = D3DDEVTYPE_HAL;
  D3DCAPS9 caps{};
  GrowList combos{true, 0};  // FormatCombo pointers, owned
};

// One adapter; owns its device records.
struct AdapterRecord {
  AdapterRecord() = default;
  AdapterRecord(const AdapterRecord&) = delete;
  AdapterRecord& operator=(const AdapterRecord&) = delete;
  ~AdapterRecord();

  DeviceRecord* Device(UINT index) const { return RecordAt<DeviceRecord>(devices, index); }
  const D3DDISPLAYMODE& Mode(UINT index) const { return ValueAt<D3DDISPLAYMODE>(displayModes, index); }

  UINT ordinal = 0;
  D3DADAPTER_IDENTIFIER9 identifier{};
  GrowList displayModes{false, sizeof(D3DDISPLAYMODE)};  // past the minimums, sorted by CompareDisplayModes
  GrowList devices{true, 0};                             // DeviceRecord pointers, owned
};

class DeviceCatalog {
 public:
  DeviceCatalog();
  DeviceCatalog(const DeviceCatalog&) = delete;
  DeviceCatalog& operator=(const DeviceCatalog&) = delete;
  ~DeviceCatalog();

  // Builds the whole catalogue from direct3d: E_FAIL without it,
  // E_OUTOFMEMORY when a record cannot be made, or a failed append.
  HRESULT ScanAdapters();

  AdapterRecord* Adapter(UINT index) const { return RecordAt<AdapterRecord>(adapters, index); }
  UINT AdapterCount() const { return adapters.Size(); }

  IDirect3D9* direct3d = nullptr;  // not owned; stored before the scan
  GrowList adapters{true, 0};      // AdapterRecord pointers in ordinal order, owned
  AcceptDeviceCallback acceptCallback = nullptr;
  UINT minWidth = 640;
  UINT minHeight = 480;
  UINT minColourBits = 5;
  UINT minAlphaBits = 0;
  UINT minDepthBits = 15;
  UINT minStencilBits = 0;
  bool wantsDepthBuffer = false;
  GrowList allowedAdapterFormats{false, sizeof(D3DFORMAT)};  // whose modes are listed, in scan order

 private:
  HRESULT ScanAdapter(UINT ordinal);
  HRESULT ListDisplayModes(AdapterRecord* adapter, GrowList* formatsFound);
  HRESULT ScanDeviceTypes(AdapterRecord* adapter, const GrowList& formatsFound);
  HRESULT ScanFormatCombos(DeviceRecord* device, const GrowList& formatsFound);
  // Fills a new combination's lists; *kept is false when one it needs stays empty.
  HRESULT FillFormatCombo(const DeviceRecord& device, FormatCombo* combo, bool* kept);
  HRESULT ListDepthFormats(FormatCombo* combo);
  HRESULT ListMultisampleTypes(FormatCombo* combo);
  HRESULT ListDepthMultisampleConflicts(FormatCombo* combo);
  HRESULT ListVertexProcessingKinds(const DeviceRecord& device, FormatCombo* combo);
  HRESULT ListPresentIntervals(const DeviceRecord& device, FormatCombo* combo);
  bool Accepts(const D3DCAPS9& caps, VertexProcessingKind kind, D3DFORMAT backBufferFormat) const;
};

// The order of display modes: width, height, format (as signed), refresh
// rate, each ascending. Negative, 0 or positive.
int CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b);

// Bits per channel of the formats the catalogue meets; 0 for any other.
UINT FormatColourBits(D3DFORMAT format);
UINT FormatAlphaBits(D3DFORMAT format);
UINT FormatDepthBits(D3DFORMAT format);
UINT FormatStencilBits(D3DFORMAT format);
