// Meshes, X-file frame hierarchies, skin information and blended meshes.
#pragma once

#include <d3d9.h>
