// The dialog's names are the Direct3D constant names, so that the player
// sees exactly what the device is asked for.
#include "shell/settings_dialog_names.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns device types, formats, multisample types, vertex-processing kinds and present intervals
// into fixed texts. Values that are scattered or few stand in tables of pairs, which NameIn
// searches; the sample counts run without gaps, so they index their table directly. The results
// are string literals or table entries pointing to them, so they stay valid for the whole run and
// nobody frees them. The dialog also compares format texts to drop repeated rows, so two formats
// must not share a text.
template <typename Value>
struct Named {
  Value value;
  const char* name;
};

// The name standing beside value in table, or otherwise.
template <typename Value, size_t Count>
const char* NameIn(const Named<Value> (&table)[Count], Value value, const char* otherwise) {
  // A linear search by equality, so the order of a table does not matter, and with a repeated
  // value the first entry would win.
  const auto found = std::find_if(std::begin(table), std::end(table),
                                  [value](const Named<Value>& entry) { return entry.value == value; });
  // The end of the table is no entry and must not be dereferenced, hence the test before the name
  // is read.
  return found != std::end(table) ? found->name : otherwise;
}

// Builds the constant and its text from one suffix, so the two cannot drift apart:
// NAMED_FORMAT(R5G6B5) gives D3DFMT_R5G6B5 beside "D3DFMT_R5G6B5".
#define NAMED_FORMAT(suffix) \
  { D3DFMT_##suffix, "D3DFMT_" #suffix }

// UNKNOWN is an entry of its own and reads "D3DFMT_UNKNOWN"; a value absent from the table reads
// "Unknown format".
constexpr Named<D3DFORMAT> kFormats[] = {
    NAMED_FORMAT(UNKNOWN),      NAMED_FORMAT(R8G8B8),       NAMED_FORMAT(A8R8G8B8),      NAMED_FORMAT(X8R8G8B8),
    NAMED_FORMAT(R5G6B5),       NAMED_FORMAT(X1R5G5B5),     NAMED_FORMAT(A1R5G5B5),      NAMED_FORMAT(A4R4G4B4),
    NAMED_FORMAT(R3G3B2),       NAMED_FORMAT(A8),           NAMED_FORMAT(A8R3G3B2),      NAMED_FORMAT(X4R4G4B4),
    NAMED_FORMAT(A2B10G10R10),  NAMED_FORMAT(A8B8G8R8),     NAMED_FORMAT(X8B8G8R8),      NAMED_FORMAT(G16R16),
    NAMED_FORMAT(A2R10G10B10),  NAMED_FORMAT(A16B16G16R16), NAMED_FORMAT(A8P8),          NAMED_FORMAT(P8),
    NAMED_FORMAT(L8),           NAMED_FORMAT(A8L8),         NAMED_FORMAT(A4L4),          NAMED_FORMAT(V8U8),
    NAMED_FORMAT(L6V5U5),       NAMED_FORMAT(X8L8V8U8),     NAMED_FORMAT(Q8W8V8U8),      NAMED_FORMAT(V16U16),
    NAMED_FORMAT(A2W10V10U10),  NAMED_FORMAT(D16_LOCKABLE), NAMED_FORMAT(D32),           NAMED_FORMAT(D15S1),
    NAMED_FORMAT(D24S8),        NAMED_FORMAT(D24X8),        NAMED_FORMAT(D24X4S4),       NAMED_FORMAT(D16),
    NAMED_FORMAT(L16),          NAMED_FORMAT(VERTEXDATA),   NAMED_FORMAT(INDEX16),       NAMED_FORMAT(INDEX32),
    NAMED_FORMAT(Q16W16V16U16), NAMED_FORMAT(R16F),         NAMED_FORMAT(G16R16F),       NAMED_FORMAT(A16B16G16R16F),
    NAMED_FORMAT(R32F),         NAMED_FORMAT(G32R32F),      NAMED_FORMAT(A32B32G32R32F), NAMED_FORMAT(CxV8U8),
    NAMED_FORMAT(MULTI2_ARGB8), NAMED_FORMAT(DXT1),         NAMED_FORMAT(DXT2),          NAMED_FORMAT(DXT3),
    NAMED_FORMAT(DXT4),         NAMED_FORMAT(DXT5),         NAMED_FORMAT(YUY2),          NAMED_FORMAT(UYVY),
};
// Fourteen rows of four. Adding or removing a format stops the build until this count is changed
// as well.
static_assert(std::size(kFormats) == 56, "every format the dialog can name");

#undef NAMED_FORMAT

constexpr Named<D3DDEVTYPE> kDeviceTypes[] = {
    {D3DDEVTYPE_HAL, "D3DDEVTYPE_HAL"},
    {D3DDEVTYPE_REF, "D3DDEVTYPE_REF"},
    {D3DDEVTYPE_SW, "D3DDEVTYPE_SW"},
};

// These texts are the dialog's own short labels, not the names of the enumerators beside them.
constexpr Named<VertexProcessingKind> kVertexProcessing[] = {
    {VertexProcessingSoftware, "SOFTWARE_VP"},
    {VertexProcessingHardware, "HARDWARE_VP"},
    {VertexProcessingPure, "PURE_HARDWARE_VP"},
};

// The interval constants are separate bits, not a running count: THREE is 4 and FOUR is 8. They
// therefore need a search, not an index.
constexpr Named<DWORD> kPresentIntervals[] = {
    {D3DPRESENT_INTERVAL_DEFAULT, "D3DPRESENT_INTERVAL_DEFAULT"},
    {D3DPRESENT_INTERVAL_ONE, "D3DPRESENT_INTERVAL_ONE"},
    {D3DPRESENT_INTERVAL_TWO, "D3DPRESENT_INTERVAL_TWO"},
    {D3DPRESENT_INTERVAL_THREE, "D3DPRESENT_INTERVAL_THREE"},
    {D3DPRESENT_INTERVAL_FOUR, "D3DPRESENT_INTERVAL_FOUR"},
    {D3DPRESENT_INTERVAL_IMMEDIATE, "D3DPRESENT_INTERVAL_IMMEDIATE"},
};

// "D3DMULTISAMPLE_2_SAMPLES" to "D3DMULTISAMPLE_16_SAMPLES" by their count.
constexpr const char* kSampleCountNames[] = {
    "D3DMULTISAMPLE_2_SAMPLES",  "D3DMULTISAMPLE_3_SAMPLES",  "D3DMULTISAMPLE_4_SAMPLES",  "D3DMULTISAMPLE_5_SAMPLES",
    "D3DMULTISAMPLE_6_SAMPLES",  "D3DMULTISAMPLE_7_SAMPLES",  "D3DMULTISAMPLE_8_SAMPLES",  "D3DMULTISAMPLE_9_SAMPLES",
    "D3DMULTISAMPLE_10_SAMPLES", "D3DMULTISAMPLE_11_SAMPLES", "D3DMULTISAMPLE_12_SAMPLES", "D3DMULTISAMPLE_13_SAMPLES",
    "D3DMULTISAMPLE_14_SAMPLES", "D3DMULTISAMPLE_15_SAMPLES", "D3DMULTISAMPLE_16_SAMPLES",
};

}  // namespace

const char* DeviceTypeName(D3DDEVTYPE type) { return NameIn(kDeviceTypes, type, "Unknown devType"); }

const char* MultisampleTypeName(D3DMULTISAMPLE_TYPE type) {
  // As an unsigned number a negative value becomes very large and ends at the unknown text, never
  // at a table index.
  const auto count = static_cast<UINT>(type);
  if (count == 0) return "D3DMULTISAMPLE_NONE";
  if (count == 1) return "D3DMULTISAMPLE_NONMASKABLE";
  // The table starts at 2 samples: count 4 reads index 2, and count 16 reads index 14, the last.
  // Counts 0 and 1 must be handled before this, because the subtraction would wrap around.
  if (count <= 16) return kSampleCountNames[count - 2];
  return "Unknown Multisample Type";
}

const char* VertexProcessingName(VertexProcessingKind kind) {
  return NameIn(kVertexProcessing, kind, "Unknown VertexProcessingType");
}

const char* PresentIntervalName(DWORD interval) {
  return NameIn(kPresentIntervals, interval, "Unknown PresentInterval");
}

const char* FormatName(D3DFORMAT format) { return NameIn(kFormats, format, "Unknown format"); }
