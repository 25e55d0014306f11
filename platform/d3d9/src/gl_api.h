// OpenGL for the device: the system headers for the enums, and one table of
// every entry point the device calls, shared by the whole process.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace d3d9 {

struct GlFunctions {
#define D3D9_GL_FUNCTION(result, name, parameters) result(APIENTRY* name) parameters = nullptr;
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
};

// The one table for every context of the process: each device's context is
// made by the same driver, whose entry points do not depend on the context,
// so loading it again for a new context changes nothing. While the device's
// calls are counted, its entries are the counting ones (gl_call_counter.h).
extern GlFunctions gl;

// Loads every entry point of the list through the current context. False,
// with the missing name in SDL's error, when one is absent.
bool LoadGlFunctions();

// True when the current context advertises the extension.
bool HasGlExtension(const char* name);

}  // namespace d3d9

// The 1.1 calls the device makes go through the table too: written as the
// usual gl names, they are counted like the later ones. A 1.1 call missing
// here still works but goes past the counter.
#define glAlphaFunc ::d3d9::gl.AlphaFunc
#define glBindTexture ::d3d9::gl.BindTexture
#define glClear ::d3d9::gl.Clear
#define glClearColor ::d3d9::gl.ClearColor
#define glClearDepth ::d3d9::gl.ClearDepth
#define glClearStencil ::d3d9::gl.ClearStencil
#define glColor4f ::d3d9::gl.Color4f
#define glColorMask ::d3d9::gl.ColorMask
#define glColorMaterial ::d3d9::gl.ColorMaterial
#define glColorPointer ::d3d9::gl.ColorPointer
#define glCullFace ::d3d9::gl.CullFace
#define glDeleteTextures ::d3d9::gl.DeleteTextures
#define glDepthFunc ::d3d9::gl.DepthFunc
#define glDepthMask ::d3d9::gl.DepthMask
#define glDepthRange ::d3d9::gl.DepthRange
#define glDisable ::d3d9::gl.Disable
#define glDisableClientState ::d3d9::gl.DisableClientState
#define glDrawArrays ::d3d9::gl.DrawArrays
#define glDrawElements ::d3d9::gl.DrawElements
#define glEnable ::d3d9::gl.Enable
#define glEnableClientState ::d3d9::gl.EnableClientState
#define glFogf ::d3d9::gl.Fogf
#define glFogfv ::d3d9::gl.Fogfv
#define glFogi ::d3d9::gl.Fogi
#define glFrontFace ::d3d9::gl.FrontFace
#define glGenTextures ::d3d9::gl.GenTextures
#define glGetError ::d3d9::gl.GetError
#define glGetFloatv ::d3d9::gl.GetFloatv
#define glGetIntegerv ::d3d9::gl.GetIntegerv
#define glGetString ::d3d9::gl.GetString
#define glLightModelfv ::d3d9::gl.LightModelfv
#define glLightModeli ::d3d9::gl.LightModeli
#define glLightf ::d3d9::gl.Lightf
#define glLightfv ::d3d9::gl.Lightfv
#define glLoadIdentity ::d3d9::gl.LoadIdentity
#define glLoadMatrixf ::d3d9::gl.LoadMatrixf
#define glMaterialf ::d3d9::gl.Materialf
#define glMaterialfv ::d3d9::gl.Materialfv
#define glMatrixMode ::d3d9::gl.MatrixMode
#define glMultMatrixf ::d3d9::gl.MultMatrixf
#define glNormal3f ::d3d9::gl.Normal3f
#define glNormalPointer ::d3d9::gl.NormalPointer
#define glOrtho ::d3d9::gl.Ortho
#define glPixelStorei ::d3d9::gl.PixelStorei
#define glPointSize ::d3d9::gl.PointSize
#define glPolygonMode ::d3d9::gl.PolygonMode
#define glPolygonOffset ::d3d9::gl.PolygonOffset
#define glReadPixels ::d3d9::gl.ReadPixels
#define glScissor ::d3d9::gl.Scissor
#define glShadeModel ::d3d9::gl.ShadeModel
#define glStencilMask ::d3d9::gl.StencilMask
#define glTexCoordPointer ::d3d9::gl.TexCoordPointer
#define glTexEnvf ::d3d9::gl.TexEnvf
#define glTexEnvfv ::d3d9::gl.TexEnvfv
#define glTexEnvi ::d3d9::gl.TexEnvi
#define glTexImage2D ::d3d9::gl.TexImage2D
#define glTexParameterf ::d3d9::gl.TexParameterf
#define glTexParameterfv ::d3d9::gl.TexParameterfv
#define glTexParameteri ::d3d9::gl.TexParameteri
#define glTexSubImage2D ::d3d9::gl.TexSubImage2D
#define glVertexPointer ::d3d9::gl.VertexPointer
#define glViewport ::d3d9::gl.Viewport
