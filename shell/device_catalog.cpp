// The catalogue's scan of adapters, display modes, device types and format
// combinations, and the ownership of its records.
#include "shell/device_catalog.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The candidates of each list, in the order the catalogue lists them.
constexpr D3DFORMAT kAdapterFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_A2R10G10B10};
// This order settles ties at start: PickWindowedSettings and PickFullscreenSettings keep the first
// combination that fits until a better one turns up, so moving an entry can change the device the
// program opens on.
constexpr D3DDEVTYPE kDeviceTypes[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_SW, D3DDEVTYPE_REF};
// For a given adapter format A8R8G8B8 is tried before X8R8G8B8. On an X8R8G8B8 desktop a hardware
// device may offer both; the start settings hold the first only until the walk reaches the second,
// which equals the adapter format and ends the search.
constexpr D3DFORMAT kBackBufferFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A2R10G10B10,
                                            D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5, D3DFMT_X1R5G5B5};
constexpr bool kUses[] = {false, true};  // full screen, then windowed

template <typename T>
void DeleteRecords(const GrowList& records) {
  // The list stores untyped pointers, so T must be the type that was appended. Deleting an adapter
  // runs its destructor, which deletes its devices, and they in turn their combinations.
  for (UINT i = 0; i < records.Size(); ++i) delete RecordAt<T>(records, i);
}

// The list takes over the record when the append succeeds.
template <typename T>
HRESULT AppendOwned(GrowList* list, std::unique_ptr<T> record) {
  // A pointer list is given the pointer itself, where the value lists are given the address of a
  // value. After a failed append the unique_ptr still owns the record and deletes it on return.
  const HRESULT appended = list->Append(record.get());
  if (SUCCEEDED(appended)) record.release();
  return appended;
}

}  // namespace

DeviceRecord::~DeviceRecord() { DeleteRecords<FormatCombo>(combos); }

AdapterRecord::~AdapterRecord() { DeleteRecords<DeviceRecord>(devices); }

DeviceCatalog::DeviceCatalog() = default;

DeviceCatalog::~DeviceCatalog() { DeleteRecords<AdapterRecord>(adapters); }

// Nothing is cleared first, so a second call on the same catalogue would list the formats and
// adapters twice. After a failure the adapters already appended stay in the list.
HRESULT DeviceCatalog::ScanAdapters() {
  if (direct3d == nullptr) return E_FAIL;
  for (const D3DFORMAT format : kAdapterFormats) {
    const HRESULT appended = allowedAdapterFormats.Append(&format);
    if (FAILED(appended)) return appended;
  }
  const UINT adapterCount = direct3d->GetAdapterCount();
  for (UINT ordinal = 0; ordinal < adapterCount; ++ordinal) {
    const HRESULT scanned = ScanAdapter(ordinal);
    if (FAILED(scanned)) return scanned;
  }
  return S_OK;
}

// Builds the record completely before the catalogue sees it, so each early return simply destroys
// it.
HRESULT DeviceCatalog::ScanAdapter(UINT ordinal) {
  std::unique_ptr<AdapterRecord> adapter(new (std::nothrow) AdapterRecord);
  if (adapter == nullptr) return E_OUTOFMEMORY;
  adapter->ordinal = ordinal;
  direct3d->GetAdapterIdentifier(ordinal, 0, &adapter->identifier);
  // Gathers each adapter format that has at least one kept mode, once, in scan order.
  // ScanFormatCombos pairs only these with back buffers.
  GrowList formatsFound(false, sizeof(D3DFORMAT));
  HRESULT result = ListDisplayModes(adapter.get(), &formatsFound);
  if (SUCCEEDED(result)) result = ScanDeviceTypes(adapter.get(), formatsFound);
  // An adapter without a usable device is left out with S_OK, and the scan goes on. An index into
  // the catalogue is therefore not an ordinal: if ordinal 1 of 0, 1 and 2 drops out, Adapter(1)
  // holds ordinal 2. Direct3D calls must use the record's ordinal.
  if (FAILED(result) || adapter->devices.Size() == 0) return result;
  return AppendOwned(&adapters, std::move(adapter));
}

HRESULT DeviceCatalog::ListDisplayModes(AdapterRecord* adapter, GrowList* formatsFound) {
  for (UINT f = 0; f < allowedAdapterFormats.Size(); ++f) {
    const D3DFORMAT format = ValueAt<D3DFORMAT>(allowedAdapterFormats, f);
    const UINT modeCount = direct3d->GetAdapterModeCount(adapter->ordinal, format);
    for (UINT index = 0; index < modeCount; ++index) {
      D3DDISPLAYMODE mode{};
      if (FAILED(direct3d->EnumAdapterModes(adapter->ordinal, format, index, &mode))) continue;
      // With the default minimums 640 by 400 fails on its height, while 800 by 600 in R5G6B5
      // passes, its narrowest channel having exactly 5 bits.
      if (mode.Width < minWidth || mode.Height < minHeight || FormatColourBits(mode.Format) < minColourBits) continue;
      HRESULT appended = adapter->displayModes.Append(&mode);
      if (SUCCEEDED(appended) && !formatsFound->Holds(&mode.Format)) appended = formatsFound->Append(&mode.Format);
      if (FAILED(appended)) return appended;
    }
  }
  if (adapter->displayModes.Size() > 0) {
    // The sort runs over the list's storage as a plain array, so it needs the values to lie side
    // by side. ChooseFullscreenMode relies on the order: the last mode of the desktop's width is
    // the tallest, at its highest refresh rate. Of 1920 by 1080 at 60 and 75 Hz and 1920 by 1200
    // at 60 Hz it takes the last.
    D3DDISPLAYMODE* first = &ValueAt<D3DDISPLAYMODE>(adapter->displayModes, 0);
    std::sort(first, first + adapter->displayModes.Size(),
              [](const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) { return CompareDisplayModes(a, b) < 0; });
  }
  return S_OK;
}

HRESULT DeviceCatalog::ScanDeviceTypes(AdapterRecord* adapter, const GrowList& formatsFound) {
  for (const D3DDEVTYPE type : kDeviceTypes) {
    std::unique_ptr<DeviceRecord> device(new (std::nothrow) DeviceRecord);
    if (device == nullptr) return E_OUTOFMEMORY;
    device->adapterOrdinal = adapter->ordinal;
    device->deviceType = type;
    // A device type the adapter cannot make is simply left out.
    if (FAILED(direct3d->GetDeviceCaps(adapter->ordinal, type, &device->caps))) continue;
    const HRESULT scanned = ScanFormatCombos(device.get(), formatsFound);
    if (FAILED(scanned)) return scanned;
    // A device that accepts no combination is destroyed here, so a listed one has at least one to
    // choose.
    if (device->combos.Size() == 0) continue;
    const HRESULT appended = AppendOwned(&adapter->devices, std::move(device));
    if (FAILED(appended)) return appended;
  }
  return S_OK;
}

HRESULT DeviceCatalog::ScanFormatCombos(DeviceRecord* device, const GrowList& formatsFound) {
  for (UINT f = 0; f < formatsFound.Size(); ++f) {
    const D3DFORMAT adapterFormat = ValueAt<D3DFORMAT>(formatsFound, f);
    for (const D3DFORMAT backBufferFormat : kBackBufferFormats) {
      // With a minimum of 1 only A8R8G8B8, A2R10G10B10 and A1R5G5B5 remain; the default of 0 lets
      // all six through.
      if (FormatAlphaBits(backBufferFormat) < minAlphaBits) continue;
      for (const bool windowed : kUses) {
        if (FAILED(direct3d->CheckDeviceType(device->adapterOrdinal, device->deviceType, adapterFormat,
                                             backBufferFormat, windowed))) {
          continue;
        }
        std::unique_ptr<FormatCombo> combo(new (std::nothrow) FormatCombo(device->adapterOrdinal, device->deviceType,
                                                                          adapterFormat, backBufferFormat, windowed));
        if (combo == nullptr) return E_OUTOFMEMORY;
        bool kept = false;
        HRESULT result = FillFormatCombo(*device, combo.get(), &kept);
        // A combination that is not kept is no error: it is deleted at the end of this pass and
        // the next one is tried. Only a failed result stops the scan.
        if (SUCCEEDED(result) && kept) result = AppendOwned(&device->combos, std::move(combo));
        if (FAILED(result)) return result;
      }
    }
  }
  return S_OK;
}

HRESULT DeviceCatalog::FillFormatCombo(const DeviceRecord& device, FormatCombo* combo, bool* kept) {
  *kept = false;
  // Without the wish for a depth buffer no depth format is needed or listed.
  if (wantsDepthBuffer) {
    const HRESULT listed = ListDepthFormats(combo);
    if (FAILED(listed) || combo->depthFormats.Size() == 0) return listed;
  }
  HRESULT result = ListMultisampleTypes(combo);
  // The start settings read element 0 of this list without checking its size, so a combination
  // with an empty one must not be kept.
  if (FAILED(result) || combo->multisampleTypes.Size() == 0) return result;
  // Pairs the two lists filled above, so it has to run after both.
  result = ListDepthMultisampleConflicts(combo);
  if (SUCCEEDED(result)) result = ListVertexProcessingKinds(device, combo);
  if (FAILED(result) || combo->vertexProcessingKinds.Size() == 0) return result;
  // No size check follows because the default interval is listed for every combination.
  result = ListPresentIntervals(device, combo);
  *kept = SUCCEEDED(result);
  return result;
}
