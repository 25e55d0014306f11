// Animation controllers and animation sets.
#pragma once

#include <d3d9.h>
