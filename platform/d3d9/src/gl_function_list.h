// Every OpenGL entry point past version 1.1 that the device calls, in one
// list: D3D9_GL_FUNCTION(return type, name without the gl prefix, parameters).
// gl_api.cpp loads them all when a device's context is made.
// No include guard: the list is expanded more than once.

// Multitexture and compressed textures (1.3).
D3D9_GL_FUNCTION(void, ActiveTexture, (GLenum texture))
D3D9_GL_FUNCTION(void, ClientActiveTexture, (GLenum texture))
D3D9_GL_FUNCTION(void, CompressedTexImage2D,
                 (GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLsizei imageSize, const void* data))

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
