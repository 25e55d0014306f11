// The Direct3D 9 stand-in's umbrella header, as the game includes it.
#pragma once

#include "d3d9types.h"
