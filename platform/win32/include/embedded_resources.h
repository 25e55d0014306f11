// How files compiled into the program join its resources: the build
// (resources/embed_resources.cmake) generates one registration per file.
#pragma once

#include <cstddef>

#include "win_types.h"

// Types and names are strings; "#113" stands for the number 113, as in
// FindResourceA. The data must stay valid for the whole run.
struct EmbeddedResource {
  const char* type;
  const char* name;
  const BYTE* data;
  DWORD size;
};

// Adds one resource; safe to call during static initialisation.
void RegisterEmbeddedResource(const EmbeddedResource* resource);
