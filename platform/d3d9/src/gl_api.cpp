// Loads the device's OpenGL entry points through SDL.
#include "gl_api.h"

#include <SDL.h>

#include "gl_call_counter.h"

namespace d3d9 {

// Fills one process-wide table of OpenGL pointers by expanding the function list, then lets the
// call counter wrap the loaded entries.
GlFunctions gl;

namespace {

template <class Function>
bool LoadOne(Function& slot, const char* name) {
  slot = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  if (slot == nullptr) SDL_SetError("OpenGL entry point %s is missing", name);
  return slot != nullptr;
}

}  // namespace

bool LoadGlFunctions() {
  bool complete = true;
// LoadOne stands left of && so that the remaining entries are still loaded after one is missing.
#define D3D9_GL_FUNCTION(result, name, parameters) complete = LoadOne(gl.name, "gl" #name) && complete;
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
  CountCallsOfLoadedFunctions();
  return complete;
}

bool HasGlExtension(const char* name) { return SDL_GL_ExtensionSupported(name) == SDL_TRUE; }

}  // namespace d3d9
