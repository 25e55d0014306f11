// The dialog's handlers from the back-buffer format down: the format
// combination they pick fixes the depth/stencil formats, multisample types
// and qualities, vertex-processing kinds and present intervals on offer.
#include <cstdio>

#include "shell/settings_dialog.h"
#include "shell/settings_dialog_names.h"

namespace {

// Turns the chosen back-buffer format into a format combination and offers what that combination
// lists. BackBufferFormatPicked stores the combination in the current half of the working copy and
// refills the depth, vertex-processing and interval lists. The depth and multisample handlers then
// read it back to fill the lists below them, so it must be stored first. A refill reselects the
// value held in the working copy if it is still offered, and otherwise falls back to the first
// item.
constexpr int LevelTextBytes = 50;

// The first combination of device for this use and these two formats.
FormatCombo* FindCombo(const DeviceRecord& device, bool windowed, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat) {
  // The windowed flag is part of the match, so equal formats listed for the other use are passed
  // over. Null means that no combination fits.
  for (UINT i = 0; i < device.combos.Size(); ++i) {
    FormatCombo* combo = device.Combo(i);
    if (combo->windowed == windowed && combo->adapterFormat == adapterFormat &&
        combo->backBufferFormat == backBufferFormat) {
      return combo;
    }
  }
  return nullptr;
}

// Both the depth format and the type must match, so a type barred with one depth format stays
// available with another.
bool Conflicts(const FormatCombo& combo, D3DFORMAT depthFormat, D3DMULTISAMPLE_TYPE type) {
  for (UINT i = 0; i < combo.conflicts.Size(); ++i) {
    const auto& conflict = ValueAt<DepthMultisampleConflict>(combo.conflicts, i);
    if (conflict.depthFormat == depthFormat && conflict.multisampleType == type) return true;
  }
  return false;
}

// The number of quality levels the combination lists for type; 0 when the
// type is not listed.
DWORD QualityCount(const FormatCombo& combo, D3DMULTISAMPLE_TYPE type) {
  for (UINT i = 0; i < combo.multisampleTypes.Size(); ++i) {
    if (ValueAt<D3DMULTISAMPLE_TYPE>(combo.multisampleTypes, i) == type) {
      // The two lists run in parallel: the count at index i belongs to the type at index i, so
      // they must be filled in step.
      return ValueAt<DWORD>(combo.multisampleQualities, i);
    }
  }
  return 0;
}

}  // namespace

// Lists the back-buffer formats that the device pairs with the current display format. That format
// comes from the working copy, not from the list on screen, so the display mode must be up to date
// before this runs.
void DisplaySettingsDialog::RefillBackBufferFormats(const DeviceRecord& device) {
  const D3DFORMAT adapterFormat = working.CurrentDisplayMode().Format;
  const D3DFORMAT wanted = CurrentBackBufferFormat();
  ClearChoices(ControlBackBufferFormat);
  for (UINT i = 0; i < device.combos.Size(); ++i) {
    const FormatCombo& combo = *device.Combo(i);
    if (combo.windowed != working.windowed || combo.adapterFormat != adapterFormat) continue;
    const D3DFORMAT format = combo.backBufferFormat;
    // Combinations can share a back-buffer format; comparing the shown names keeps each name to
    // one entry.
    if (HasChoiceText(ControlBackBufferFormat, FormatName(format))) continue;
    AddChoice(ControlBackBufferFormat, static_cast<LPARAM>(format), FormatName(format));
    if (format == wanted) SelectChoiceByData(ControlBackBufferFormat, static_cast<LPARAM>(format));
  }
  SelectFirstIfNone(ControlBackBufferFormat);
}

// Takes the device and both formats from the lists on screen. If the device or a matching
// combination is absent, it returns before touching anything, so the previous combination and the
// lists below stay.
void DisplaySettingsDialog::BackBufferFormatPicked() {
  DeviceRecord* device = Chosen<DeviceRecord>(ControlRenderDevice);
  if (device == nullptr) return;
  const auto adapterFormat = static_cast<D3DFORMAT>(ChosenData(ControlAdapterFormat));
  const auto backBufferFormat = static_cast<D3DFORMAT>(ChosenData(ControlBackBufferFormat));
  FormatCombo* combo = FindCombo(*device, working.windowed, adapterFormat, backBufferFormat);
  if (combo == nullptr) return;
  // Stored before the refills because DepthFormatPicked and MultisampleTypePicked work from the
  // working copy's combination. Only the half chosen by the windowed flag changes.
  CurrentHalf().combo = combo;
  RefillDepthFormats(*combo);
  ClearChoices(ControlVertexProcessing);
  for (UINT i = 0; i < combo->vertexProcessingKinds.Size(); ++i) {
    const auto kind = ValueAt<VertexProcessingKind>(combo->vertexProcessingKinds, i);
    AddChoice(ControlVertexProcessing, static_cast<LPARAM>(kind), VertexProcessingName(kind));
    if (kind == working.CurrentVertexProcessing())
      SelectChoiceByData(ControlVertexProcessing, static_cast<LPARAM>(kind));
  }
  SelectFirstIfNone(ControlVertexProcessing);
  ClearChoices(ControlPresentInterval);
  for (UINT i = 0; i < combo->presentIntervals.Size(); ++i) {
    const DWORD interval = ValueAt<DWORD>(combo->presentIntervals, i);
    AddChoice(ControlPresentInterval, static_cast<LPARAM>(interval), PresentIntervalName(interval));
    if (interval == working.CurrentPresentInterval())
      SelectChoiceByData(ControlPresentInterval, static_cast<LPARAM>(interval));
  }
  SelectFirstIfNone(ControlPresentInterval);
}

void DisplaySettingsDialog::RefillDepthFormats(const FormatCombo& combo) {
  ClearChoices(ControlDepthStencilFormat);
  // Without a depth buffer the list gets one disabled entry with data 0, so it still has a
  // selection.
  if (!catalog->wantsDepthBuffer) {
    AddChoice(ControlDepthStencilFormat, 0, "(not used)");
    SelectChoiceAt(ControlDepthStencilFormat, 0);
    EnableWindow(GetDlgItem(window, ControlDepthStencilFormat), FALSE);
    return;
  }
  for (UINT i = 0; i < combo.depthFormats.Size(); ++i) {
    const auto format = ValueAt<D3DFORMAT>(combo.depthFormats, i);
    AddChoice(ControlDepthStencilFormat, static_cast<LPARAM>(format), FormatName(format));
    if (format == working.CurrentDepthFormat())
      SelectChoiceByData(ControlDepthStencilFormat, static_cast<LPARAM>(format));
  }
  SelectFirstIfNone(ControlDepthStencilFormat);
}

// Stores the depth format, then rebuilds the multisample types that can go with it.
void DisplaySettingsDialog::DepthFormatPicked() {
  const auto depthFormat = static_cast<D3DFORMAT>(ChosenData(ControlDepthStencilFormat));
  // The placeholder's 0 must not overwrite the stored depth format when no depth buffer is wanted.
  if (catalog->wantsDepthBuffer) working.SetCurrentDepthFormat(depthFormat);
  const FormatCombo* combo = working.CurrentCombo();
  if (combo == nullptr) return;
  ClearChoices(ControlMultisampleType);
  for (UINT i = 0; i < combo->multisampleTypes.Size(); ++i) {
    const auto type = ValueAt<D3DMULTISAMPLE_TYPE>(combo->multisampleTypes, i);
    // If a combination lists no multisampling, 2x and 4x, and 4x conflicts with D24S8, picking
    // D24S8 offers the first two while D16 still offers all three.
    if (Conflicts(*combo, depthFormat, type)) continue;
    AddChoice(ControlMultisampleType, static_cast<LPARAM>(type), MultisampleTypeName(type));
    if (type == working.CurrentMultisampleType()) SelectChoiceByData(ControlMultisampleType, static_cast<LPARAM>(type));
  }
  SelectFirstIfNone(ControlMultisampleType);
}

// Stores the type before the quality list is rebuilt, because the levels on offer belong to that
// type.
void DisplaySettingsDialog::MultisampleTypePicked() {
  const auto type = static_cast<D3DMULTISAMPLE_TYPE>(ChosenData(ControlMultisampleType));
  working.SetCurrentMultisampleType(type);
  const FormatCombo* combo = working.CurrentCombo();
  if (combo == nullptr) return;
  const DWORD count = QualityCount(*combo, type);
  char text[LevelTextBytes];
  ClearChoices(ControlMultisampleQuality);
  // Levels count from 0: a count of 3 offers 0, 1 and 2, and a type the combination does not list
  // gives 0 and an empty list.
  for (DWORD level = 0; level < count; ++level) {
    std::snprintf(text, LevelTextBytes, "%d", static_cast<int>(level));
    AddChoice(ControlMultisampleQuality, static_cast<LPARAM>(level), text);
    if (level == working.CurrentMultisampleQuality())
      SelectChoiceByData(ControlMultisampleQuality, static_cast<LPARAM>(level));
  }
  SelectFirstIfNone(ControlMultisampleQuality);
}

// Refills nothing, as no other list is built from the quality level.
void DisplaySettingsDialog::MultisampleQualityPicked() {
  working.SetCurrentMultisampleQuality(static_cast<DWORD>(ChosenData(ControlMultisampleQuality)));
}

// The item data is the enum value that BackBufferFormatPicked attached, so casting it back is
// enough.
void DisplaySettingsDialog::VertexProcessingPicked() {
  working.SetCurrentVertexProcessing(static_cast<VertexProcessingKind>(ChosenData(ControlVertexProcessing)));
}

void DisplaySettingsDialog::PresentIntervalPicked() {
  // The cast to DWORD restores the interval's bits even where LPARAM is 32 bits and signed, as
  // with D3DPRESENT_INTERVAL_IMMEDIATE, 0x80000000.
  working.SetCurrentPresentInterval(static_cast<DWORD>(ChosenData(ControlPresentInterval)));
}
