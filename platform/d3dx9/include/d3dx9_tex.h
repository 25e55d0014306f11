// Texture loading from image files.
#pragma once

#include <d3d9.h>
