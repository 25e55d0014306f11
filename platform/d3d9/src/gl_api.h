// OpenGL for the device: the system headers for the 1.1 calls and enums, and
// one table of the later entry points, loaded per context.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace d3d9 {

struct GlFunctions {
#define D3D9_GL_FUNCTION(result, name, parameters) result(APIENTRY* name) parameters = nullptr;
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
};

// The table of the context that is current; filled by LoadGlFunctions.
extern GlFunctions gl;

// Loads every entry point of the list for the current context. False, with
// the missing name in SDL's error, when one is absent.
bool LoadGlFunctions();

// True when the current context advertises the extension.
bool HasGlExtension(const char* name);

}  // namespace d3d9
