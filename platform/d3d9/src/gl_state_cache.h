// The OpenGL state a device has set, kept beside OpenGL so that a write that
// changes nothing is never sent. Every state write of the device goes through
// here, drawing or not (clears, presents, uploads, the back buffer), so the
// copy always matches what OpenGL holds.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <unordered_map>

#include "gl_api.h"

namespace d3d9 {

class GlStateCache {
 public:
  static constexpr GLuint kUnits = 8;

  GlStateCache() = default;
  // It keeps pointers into its own map.
  GlStateCache(const GlStateCache&) = delete;
  GlStateCache& operator=(const GlStateCache&) = delete;

  // OpenGL's state is unknown (a new context, or one others drew with): every next write is sent.
  void Forget();

  // Capabilities; GL_TEXTURE_2D through EnableTexturing.
  void Enable(GLenum capability, bool on);
  void EnableTexturing(GLuint unit, bool on);
  void EnableArray(GLenum array, bool on);
  void EnableTexCoordArray(GLuint unit, bool on);

  // Units and bound objects. Uploads bind on whichever unit is active.
  void ActiveTexture(GLuint unit);
  void BindTexture(GLuint unit, GLuint texture);
  void BindTextureForUpload(GLuint texture) { BindTexture(activeUnit_, texture); }
  void BindFramebuffer(GLenum target, GLuint framebuffer);
  void BindBuffer(GLenum target, GLuint buffer);
  // The arrays, their pointers and the index buffer binding belong to the vertex array object bound.
  void BindVertexArray(GLuint vertexArray);
  // Deleting an object unbinds it wherever it was bound.
  void DeleteTexture(GLuint texture);
  void DeleteFramebuffer(GLuint framebuffer);
  void DeleteBuffer(GLuint buffer);
  void DeleteVertexArray(GLuint vertexArray);

  // Matrices. A light's position and direction are kept with the modelview
  // they were set under, which is what they mean to OpenGL.
  void LoadMatrix(GLenum mode, const GLfloat* matrix);
  void LoadOrtho(GLdouble width, GLdouble height);

  // Values set by one call each, named after the OpenGL call.
  void BlendFuncSeparate(GLenum source, GLenum dest, GLenum sourceAlpha, GLenum destAlpha);
  void BlendEquationSeparate(GLenum colour, GLenum alpha);
  void BlendColor(const std::array<float, 4>& colour);
  void DepthMask(bool on);
  void DepthFunc(GLenum function);
  void DepthRange(GLdouble nearZ, GLdouble farZ);
  void PolygonOffset(GLfloat factor, GLfloat units);
  void StencilFuncSeparate(GLenum face, GLenum function, GLint reference, GLuint mask);
  void StencilOpSeparate(GLenum face, GLenum fail, GLenum depthFail, GLenum pass);
  void StencilMask(GLuint mask);
  void AlphaFunc(GLenum function, GLfloat reference);
  void ColorMask(bool red, bool green, bool blue, bool alpha);
  void FrontFace(GLenum mode);
  void CullFace(GLenum face);
  void PolygonMode(GLenum mode);
  void ShadeModel(GLenum mode);
  void ProvokingVertex(GLenum mode);
  void PointSize(GLfloat size);
  void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
  void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
  void Fogi(GLenum parameter, GLint value);
  void Fogf(GLenum parameter, GLfloat value);
  void FogColor(const std::array<float, 4>& colour);
  void ClearColor(const std::array<float, 4>& colour);
  void ClearDepth(GLdouble depth);
  void ClearStencil(GLint stencil);
  void PixelStore(GLenum parameter, GLint value);

  // Lighting. A material write switches colour material off first, since the
  // vertex colour would override it; the caller switches it back on.
  void Light(GLenum light, GLenum parameter, std::span<const GLfloat> values);
  void LightModel(GLenum parameter, std::span<const GLfloat> values);
  void Material(GLenum parameter, std::span<const GLfloat> values);
  void ColorMaterial(GLenum mode);

  // Texture environment of a unit.
  void TexEnv(GLuint unit, GLenum parameter, GLint value);
  void TexEnv(GLuint unit, GLenum parameter, std::span<const GLfloat> values);

  // Current vertex attributes, for arrays a vertex lacks.
  void Normal(GLfloat x, GLfloat y, GLfloat z);
  void Color(const std::array<float, 4>& colour);
  void MultiTexCoord(GLuint unit, const std::array<float, 4>& coordinate);

  // Client arrays: where each reads, with the array buffer then bound.
  void VertexPointer(GLint size, GLsizei stride, const void* pointer);
  void NormalPointer(GLsizei stride, const void* pointer);
  void ColorPointer(GLsizei stride, const void* pointer);
  void SecondaryColorPointer(GLsizei stride, const void* pointer);
  void TexCoordPointer(GLuint unit, GLint size, GLsizei stride, const void* pointer);

  // After a draw: OpenGL leaves the current attributes of enabled arrays
  // undefined, and colour material has written vertex colours into the material.
  void Drew();

 private:
  static constexpr size_t kMaxWords = 20;  // a light's position with the modelview it was placed under
  // No words is a value OpenGL holds but the copy does not know; no write has none.
  struct Value {
    std::array<std::uint32_t, kMaxWords> words;
    size_t count = 0;
  };

  // The slots the cache keeps, one per call kind; the key adds the unit and parameter.
  enum Call : std::uint32_t {
    kEnable,
    kTexturing,
    kArray,
    kTexCoordArray,
    kBindTexture,
    kBindFramebuffer,
    kBindBuffer,
    kMatrix,
    kBlendFunc,
    kBlendEquation,
    kBlendColor,
    kDepthMask,
    kDepthFunc,
    kDepthRange,
    kPolygonOffset,
    kStencilFunc,
    kStencilOp,
    kStencilMask,
    kAlphaFunc,
    kColorMask,
    kFrontFace,
    kCullFace,
    kPolygonMode,
    kShadeModel,
    kProvokingVertex,
    kPointSize,
    kScissor,
    kViewport,
    kFog,
    kClearColor,
    kClearDepth,
    kClearStencil,
    kPixelStore,
    kLight,
    kLightModel,
    kMaterial,
    kColorMaterial,
    kTexEnv,
    kCurrent,
    kPointer,
    kActiveTexture,
    kClientActiveTexture,
    kVertexArray,
  };
  static std::uint64_t Key(Call call, std::uint32_t parameter = 0, std::uint32_t unit = 0) {
    return (static_cast<std::uint64_t>(call) << 40) | (static_cast<std::uint64_t>(unit) << 32) | parameter;
  }
  static Call CallOf(std::uint64_t key) { return static_cast<Call>((key >> 40) & 0xFF); }
  // The key of state held by the vertex array object bound.
  std::uint64_t ArrayKey(Call call, std::uint32_t parameter = 0, std::uint32_t unit = 0) const {
    return Key(call, parameter, unit) | (static_cast<std::uint64_t>(vertexArray_) << 48);
  }

  // True (and now remembered) when `words` differ from what the key holds.
  bool Changed(std::uint64_t key, std::span<const std::uint32_t> words);
  template <class... Values>
  bool Changed(std::uint64_t key, Values... values) {
    const std::uint32_t words[] = {Word(values)...};
    return Changed(key, std::span<const std::uint32_t>(words));
  }
  bool ChangedFloats(std::uint64_t key, std::span<const GLfloat> values);
  static std::uint32_t Word(std::uint32_t value) { return value; }
  static std::uint32_t Word(GLint value) { return static_cast<std::uint32_t>(value); }
  static std::uint32_t Word(bool value) { return value ? 1u : 0u; }
  static std::uint32_t Word(GLfloat value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  // The slot of a key, made when missing. Every draw looks up much the same
  // keys, so the slots last found are kept by key in `recent_`, which is
  // searched before the map.
  Value& Slot(std::uint64_t key);
  // The value last sent under the key, or null when unknown.
  Value* Known(std::uint64_t key);
  // Forgotten values keep their slot, as the ones a draw leaves undefined are forgotten at every draw.
  void Forget(std::uint64_t key) {
    if (Value* known = Known(key)) known->count = 0;
  }
  // Removes slots from the map, and so from `recent_`.
  template <class Predicate>
  void EraseSlots(Predicate predicate) {
    std::erase_if(values_, predicate);
    recent_.fill({});
  }
  void ClientActiveTexture(GLuint unit);
  void Pointer(GLenum array, GLuint unit, GLint size, GLsizei stride, const void* pointer);

  std::unordered_map<std::uint64_t, Value> values_;
  struct Recent {
    std::uint64_t key = ~0ull;  // no call has all bits set
    Value* value = nullptr;
  };
  static constexpr int kRecentBits = 10;
  Recent& RecentOf(std::uint64_t key);
  std::array<Recent, size_t{1} << kRecentBits> recent_{};
  GLuint activeUnit_ = 0;
  GLuint arrayBuffer_ = 0;
  GLuint vertexArray_ = 0;
};

}  // namespace d3d9
