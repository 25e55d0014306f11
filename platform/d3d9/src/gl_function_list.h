// Every OpenGL entry point the device calls, in one list:
// D3D9_GL_FUNCTION(return type, name without the gl prefix, parameters).
// gl_api.cpp loads them all when a device's context is made; gl_api.h sends
// the 1.1 names through the table as well, so that every call can be counted.
// No include guard: the list is expanded more than once.

// Version 1.1, which the system library also exports directly.
D3D9_GL_FUNCTION(void, AlphaFunc, (GLenum func, GLclampf ref))
D3D9_GL_FUNCTION(void, BindTexture, (GLenum target, GLuint texture))
D3D9_GL_FUNCTION(void, Clear, (GLbitfield mask))
D3D9_GL_FUNCTION(void, ClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha))
D3D9_GL_FUNCTION(void, ClearDepth, (GLclampd depth))
D3D9_GL_FUNCTION(void, ClearStencil, (GLint s))
D3D9_GL_FUNCTION(void, Color4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))
D3D9_GL_FUNCTION(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha))
D3D9_GL_FUNCTION(void, ColorMaterial, (GLenum face, GLenum mode))
D3D9_GL_FUNCTION(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr))
D3D9_GL_FUNCTION(void, CullFace, (GLenum mode))
D3D9_GL_FUNCTION(void, DeleteTextures, (GLsizei n, const GLuint* textures))
D3D9_GL_FUNCTION(void, DepthFunc, (GLenum func))
D3D9_GL_FUNCTION(void, DepthMask, (GLboolean flag))
D3D9_GL_FUNCTION(void, DepthRange, (GLclampd nearValue, GLclampd farValue))
D3D9_GL_FUNCTION(void, Disable, (GLenum cap))
D3D9_GL_FUNCTION(void, DisableClientState, (GLenum cap))
D3D9_GL_FUNCTION(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))
D3D9_GL_FUNCTION(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices))
D3D9_GL_FUNCTION(void, Enable, (GLenum cap))
D3D9_GL_FUNCTION(void, EnableClientState, (GLenum cap))
D3D9_GL_FUNCTION(void, Fogf, (GLenum pname, GLfloat param))
D3D9_GL_FUNCTION(void, Fogfv, (GLenum pname, const GLfloat* params))
D3D9_GL_FUNCTION(void, Fogi, (GLenum pname, GLint param))
D3D9_GL_FUNCTION(void, FrontFace, (GLenum mode))
D3D9_GL_FUNCTION(void, GenTextures, (GLsizei n, GLuint* textures))
D3D9_GL_FUNCTION(GLenum, GetError, ())
D3D9_GL_FUNCTION(void, GetFloatv, (GLenum pname, GLfloat* params))
D3D9_GL_FUNCTION(void, GetIntegerv, (GLenum pname, GLint* params))
D3D9_GL_FUNCTION(const GLubyte*, GetString, (GLenum name))
D3D9_GL_FUNCTION(void, LightModelfv, (GLenum pname, const GLfloat* params))
D3D9_GL_FUNCTION(void, LightModeli, (GLenum pname, GLint param))
D3D9_GL_FUNCTION(void, Lightf, (GLenum light, GLenum pname, GLfloat param))
D3D9_GL_FUNCTION(void, Lightfv, (GLenum light, GLenum pname, const GLfloat* params))
D3D9_GL_FUNCTION(void, LoadIdentity, ())
D3D9_GL_FUNCTION(void, LoadMatrixf, (const GLfloat* m))
D3D9_GL_FUNCTION(void, Materialf, (GLenum face, GLenum pname, GLfloat param))
D3D9_GL_FUNCTION(void, Materialfv, (GLenum face, GLenum pname, const GLfloat* params))
D3D9_GL_FUNCTION(void, MatrixMode, (GLenum mode))
D3D9_GL_FUNCTION(void, MultMatrixf, (const GLfloat* m))
D3D9_GL_FUNCTION(void, Normal3f, (GLfloat nx, GLfloat ny, GLfloat nz))
D3D9_GL_FUNCTION(void, NormalPointer, (GLenum type, GLsizei stride, const GLvoid* ptr))
D3D9_GL_FUNCTION(void, Ortho,
                 (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearValue,
                  GLdouble farValue))
D3D9_GL_FUNCTION(void, PixelStorei, (GLenum pname, GLint param))
D3D9_GL_FUNCTION(void, PointSize, (GLfloat size))
D3D9_GL_FUNCTION(void, PolygonMode, (GLenum face, GLenum mode))
D3D9_GL_FUNCTION(void, PolygonOffset, (GLfloat factor, GLfloat units))
D3D9_GL_FUNCTION(void, ReadPixels,
                 (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels))
D3D9_GL_FUNCTION(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height))
D3D9_GL_FUNCTION(void, ShadeModel, (GLenum mode))
D3D9_GL_FUNCTION(void, StencilMask, (GLuint mask))
D3D9_GL_FUNCTION(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr))
D3D9_GL_FUNCTION(void, TexEnvf, (GLenum target, GLenum pname, GLfloat param))
D3D9_GL_FUNCTION(void, TexEnvfv, (GLenum target, GLenum pname, const GLfloat* params))
D3D9_GL_FUNCTION(void, TexEnvi, (GLenum target, GLenum pname, GLint param))
D3D9_GL_FUNCTION(void, TexImage2D,
                 (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels))
D3D9_GL_FUNCTION(void, TexParameterf, (GLenum target, GLenum pname, GLfloat param))
D3D9_GL_FUNCTION(void, TexParameterfv, (GLenum target, GLenum pname, const GLfloat* params))
D3D9_GL_FUNCTION(void, TexParameteri, (GLenum target, GLenum pname, GLint param))
D3D9_GL_FUNCTION(void, TexSubImage2D,
                 (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                  GLenum format, GLenum type, const GLvoid* pixels))
D3D9_GL_FUNCTION(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* ptr))
D3D9_GL_FUNCTION(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))

// Multitexture and compressed textures (1.3).
D3D9_GL_FUNCTION(void, ActiveTexture, (GLenum texture))
D3D9_GL_FUNCTION(void, ClientActiveTexture, (GLenum texture))
D3D9_GL_FUNCTION(void, CompressedTexImage2D,
                 (GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLsizei imageSize, const void* data))
D3D9_GL_FUNCTION(void, GetCompressedTexImage, (GLenum target, GLint level, void* img))

// Blending (1.4, 2.0).
D3D9_GL_FUNCTION(void, BlendColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha))
D3D9_GL_FUNCTION(void, BlendEquationSeparate, (GLenum modeRgb, GLenum modeAlpha))
D3D9_GL_FUNCTION(void, BlendFuncSeparate, (GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha))

// Secondary colour (1.4) and stencil per face (2.0).
D3D9_GL_FUNCTION(void, SecondaryColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer))
D3D9_GL_FUNCTION(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask))
D3D9_GL_FUNCTION(void, StencilOpSeparate, (GLenum face, GLenum fail, GLenum depthFail, GLenum depthPass))

// Flat shading takes the first vertex's colour, as Direct3D does (3.2).
D3D9_GL_FUNCTION(void, ProvokingVertex, (GLenum mode))

// Framebuffer objects: the back buffer is one (3.0).
D3D9_GL_FUNCTION(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers))
D3D9_GL_FUNCTION(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))
D3D9_GL_FUNCTION(void, BindFramebuffer, (GLenum target, GLuint framebuffer))
D3D9_GL_FUNCTION(void, FramebufferTexture2D,
                 (GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level))
D3D9_GL_FUNCTION(void, FramebufferRenderbuffer,
                 (GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer))
D3D9_GL_FUNCTION(GLenum, CheckFramebufferStatus, (GLenum target))
D3D9_GL_FUNCTION(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers))
D3D9_GL_FUNCTION(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers))
D3D9_GL_FUNCTION(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer))
D3D9_GL_FUNCTION(void, RenderbufferStorage, (GLenum target, GLenum internalFormat, GLsizei width, GLsizei height))
D3D9_GL_FUNCTION(void, BlitFramebuffer,
                 (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,
                  GLint dstY1, GLbitfield mask, GLenum filter))

// Texture coordinates for stages whose vertices carry none (1.3).
D3D9_GL_FUNCTION(void, MultiTexCoord4f, (GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q))

// Vertex and index buffers in buffer objects (1.5), each vertex buffer with
// its arrays kept in a vertex array object (3.0), drawn from with a base vertex (3.2).
D3D9_GL_FUNCTION(void, GenBuffers, (GLsizei n, GLuint* buffers))
D3D9_GL_FUNCTION(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))
D3D9_GL_FUNCTION(void, BindBuffer, (GLenum target, GLuint buffer))
D3D9_GL_FUNCTION(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))
D3D9_GL_FUNCTION(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data))
D3D9_GL_FUNCTION(void, GenVertexArrays, (GLsizei n, GLuint* arrays))
D3D9_GL_FUNCTION(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))
D3D9_GL_FUNCTION(void, BindVertexArray, (GLuint array))
D3D9_GL_FUNCTION(void, DrawRangeElementsBaseVertex,
                 (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void* indices,
                  GLint baseVertex))
