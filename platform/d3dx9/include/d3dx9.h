// The D3DX stand-in's umbrella header, as the game includes it.
#pragma once

#include <d3d9.h>

#include "d3dx9_math.h"
#include "d3dx9_tex.h"
#include "d3dx9_mesh.h"
#include "d3dx9_anim.h"
