// Reading the adapter's limits needs a current context, so a hidden window
// lives just long enough to make one.
#include <SDL.h>

#include <cstdio>

#include "adapter_probe.h"
#include "display_modes.h"
#include "gl_api.h"

namespace d3d9 {

namespace {

// The oldest OpenGL that has every entry point of gl_function_list.h: the
// framebuffer objects are 3.0, the provoking vertex 3.2. GLX hands out an
// address for any name, so a loaded entry point proves nothing; the version
// the context reports is what vouches for them.
constexpr int NeededMajor = 3;
constexpr int NeededMinor = 2;

std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text != nullptr ? text : "";
}

int GlInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

void ReadLimits(AdapterInfo* info) {
  info->renderer = GlString(GL_RENDERER);
  info->vendor = GlString(GL_VENDOR);
  info->version = GlString(GL_VERSION);
  info->maxTextureSize = GlInteger(GL_MAX_TEXTURE_SIZE);
  info->textureUnits = GlInteger(GL_MAX_TEXTURE_UNITS);
  info->maxLights = GlInteger(GL_MAX_LIGHTS);
  info->s3tc = HasGlExtension("GL_EXT_texture_compression_s3tc");
  info->anisotropic = HasGlExtension("GL_EXT_texture_filter_anisotropic");
  if (info->anisotropic) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &info->maxAnisotropy);
  GLfloat pointSizes[2] = {1.0f, 1.0f};
  glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
  info->maxPointSize = pointSizes[1];
  const char* display = SDL_GetDisplayName(0);
  info->displayName = display != nullptr ? display : "display 0";
  info->desktopFormat = DesktopMode().Format;
}

// False, with SDL's error saying why, when the current context is older than needed.
bool HasNeededVersion() {
  const std::string version = GlString(GL_VERSION);
  int major = 0, minor = 0;
  const bool known = std::sscanf(version.c_str(), "%d.%d", &major, &minor) == 2;
  if (known && (major > NeededMajor || (major == NeededMajor && minor >= NeededMinor))) return true;
  SDL_SetError("OpenGL %d.%d or later is needed; the driver offers \"%s\"", NeededMajor, NeededMinor,
               version.c_str());
  return false;
}

}  // namespace

void RequestCompatibilityContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, NeededMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, NeededMinor);
}

bool ProbeAdapter(AdapterInfo* outInfo) {
  SDL_Window* window = SDL_CreateWindow("adapter probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return false;
  RequestCompatibilityContext();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  bool usable = false;
  if (context != nullptr) {
    usable = LoadGlFunctions() && HasNeededVersion();
    if (usable) ReadLimits(outInfo);
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
  } else {
    SDL_SetError("no OpenGL %d.%d compatibility-profile context: %s", NeededMajor, NeededMinor, SDL_GetError());
  }
  SDL_DestroyWindow(window);
  return usable;
}

}  // namespace d3d9
