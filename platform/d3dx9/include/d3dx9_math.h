// Vectors, matrices and quaternions in the row-vector convention.
#pragma once

#include <d3d9.h>
