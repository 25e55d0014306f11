// The texts the display-settings dialog shows for device types, formats,
// multisample types, vertex-processing kinds and present intervals.
#pragma once

#include <d3d9.h>

#include "shell/device_catalog.h"

// Each gives its table's text for value, or its "Unknown ..." text for a
// value the table does not list.
const char* DeviceTypeName(D3DDEVTYPE type);
const char* MultisampleTypeName(D3DMULTISAMPLE_TYPE type);
const char* VertexProcessingName(VertexProcessingKind kind);
const char* PresentIntervalName(DWORD interval);
const char* FormatName(D3DFORMAT format);
