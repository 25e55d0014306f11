// For tests only: the registry starts empty, as on a machine where nothing
// was ever installed; these add and remove keys for the calling process.
#pragma once

#include "win_types.h"

// Stores a value (creating its key) under root, e.g. HKEY_LOCAL_MACHINE and
// "Software\Vendor\Product". Text values include their terminator in size.
void RegistryAddValue(HKEY root, LPCSTR subKey, LPCSTR valueName, DWORD type, const void* data, DWORD size);
// Forgets every key that was added.
void RegistryClear();
