// Each write compares with the value last sent under its key and goes to
// OpenGL only when it differs.
#include "gl_state_cache.h"

#include <algorithm>

namespace d3d9 {

namespace {

// Splits an address into low and high words so that it can be compared like other cached values:
// 0x112345678 gives {0x12345678, 0x1}. The widening to 64 bits comes before the shift because
// shifting a 32-bit uintptr_t by 32 is undefined.
std::array<std::uint32_t, 2> PointerWords(const void* pointer) {
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  return {static_cast<std::uint32_t>(address), static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32)};
}

void SwitchCapability(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void SwitchArray(GLenum array, bool on) {
  if (on) {
    glEnableClientState(array);
  } else {
    glDisableClientState(array);
  }
}

}  // namespace

// The active unit is unknown too; the first binding or unit state selects it again.
void GlStateCache::Forget() {
  // Clearing the map frees its nodes, so the pointers in `recent_` must go in the same step or
  // Slot and Known would follow dangling ones.
  values_.clear();
  recent_.fill({});
  activeUnit_ = 0;
  arrayBuffer_ = 0;
  vertexArray_ = 0;
}

// The map's nodes stay where they are until erased, so the pointers kept hold until then.
GlStateCache::Recent& GlStateCache::RecentOf(std::uint64_t key) {
  // The multiplication spreads the key over the high bits and the shift keeps the top kRecentBits
  // of them; with 8 bits the shift is 56 and the index 0 to 255. Keys that land on the same entry
  // replace each other, which costs a map lookup but never a wrong value, since callers compare
  // the full key.
  return recent_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
}

GlStateCache::Value& GlStateCache::Slot(std::uint64_t key) {
  Recent& recent = RecentOf(key);
  // Indexing the map creates an empty value for a key not seen before, so Slot always has
  // something to return. Known looks up without inserting.
  if (recent.key != key) recent = {key, &values_[key]};
  return *recent.value;
}

// Returns the value last recorded under a key, or null when OpenGL's state is not known. Callers
// may edit the value in place, as the Delete methods do.
GlStateCache::Value* GlStateCache::Known(std::uint64_t key) {
  Recent& recent = RecentOf(key);
  if (recent.key != key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    recent = {key, &found->second};
  }
  // A slot can exist without a known value: a count of zero marks it as such, whether it was found
  // in `recent_` or in the map.
  return recent.value->count != 0 ? recent.value : nullptr;
}

// Records the new words before anything is sent, so a caller that gets true must make the OpenGL
// call; otherwise the cache holds a value OpenGL never received. The words must fit in Value's
// array, as nothing here limits their number.
bool GlStateCache::Changed(std::uint64_t key, std::span<const std::uint32_t> words) {
  Value& value = Slot(key);
  // The count is compared first, so an unknown slot with count zero differs from a write of one
  // word or more, even if its old words happen to match.
  if (value.count == words.size() && std::equal(words.begin(), words.end(), value.words.begin())) return false;
  value.count = words.size();
  std::copy(words.begin(), words.end(), value.words.begin());
  return true;
}

bool GlStateCache::ChangedFloats(std::uint64_t key, std::span<const GLfloat> values) {
  std::array<std::uint32_t, kMaxWords> words{};
  // Values beyond kMaxWords are left out of the comparison, so a caller passing more would not
  // have a change in the excess noticed.
  const size_t count = std::min(values.size(), kMaxWords);
  for (size_t i = 0; i < count; ++i) words[i] = Word(values[i]);
  return Changed(key, std::span<const std::uint32_t>(words.data(), count));
}

// For capabilities that OpenGL keeps once per context. Texturing belongs to a texture unit and
// goes through EnableTexturing, whose key includes the unit.
void GlStateCache::Enable(GLenum capability, bool on) {
  if (Changed(Key(kEnable, capability), on)) SwitchCapability(capability, on);
}

void GlStateCache::EnableTexturing(GLuint unit, bool on) {
  if (!Changed(Key(kTexturing, 0, unit), on)) return;
  // The unit is selected only once a change is certain, so a repeated setting costs no unit
  // switch. It must come before the switch, which acts on the active unit.
  ActiveTexture(unit);
  SwitchCapability(GL_TEXTURE_2D, on);
}

void GlStateCache::EnableArray(GLenum array, bool on) {
  if (Changed(ArrayKey(kArray, array), on)) SwitchArray(array, on);
}

// Texture coordinate arrays follow the client's active unit, which OpenGL keeps apart from the one
// ActiveTexture selects, hence the separate selector and key.
void GlStateCache::EnableTexCoordArray(GLuint unit, bool on) {
  if (!Changed(ArrayKey(kTexCoordArray, 0, unit), on)) return;
  ClientActiveTexture(unit);
  SwitchArray(GL_TEXTURE_COORD_ARRAY, on);
}

void GlStateCache::ActiveTexture(GLuint unit) {
  if (Changed(Key(kActiveTexture), unit)) gl.ActiveTexture(GL_TEXTURE0 + unit);
  activeUnit_ = unit;
}

void GlStateCache::ClientActiveTexture(GLuint unit) {
  if (Changed(Key(kClientActiveTexture), unit)) gl.ClientActiveTexture(GL_TEXTURE0 + unit);
}

// Compares before selecting the unit, so when the texture is already bound the active unit stays
// as it was. Code that needs a certain unit active afterwards must call ActiveTexture itself.
void GlStateCache::BindTexture(GLuint unit, GLuint texture) {
  if (!Changed(Key(kBindTexture, 0, unit), texture)) return;
  ActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

// GL_FRAMEBUFFER binds both the draw and the read framebuffer.
void GlStateCache::BindFramebuffer(GLenum target, GLuint framebuffer) {
  // The && keeps Changed from running for a binding the target does not cover, which would record
  // a framebuffer that was never bound there.
  const bool draw = target != GL_READ_FRAMEBUFFER && Changed(Key(kBindFramebuffer, GL_DRAW_FRAMEBUFFER), framebuffer);
  const bool read = target != GL_DRAW_FRAMEBUFFER && Changed(Key(kBindFramebuffer, GL_READ_FRAMEBUFFER), framebuffer);
  if (draw && read) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  } else if (draw || read) {
    // Reached with GL_FRAMEBUFFER as well when just one side differs: if the draw binding already
    // is 5 and the read binding is 0, binding 5 to both sends only the read side.
    gl.BindFramebuffer(draw ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
  }
}

void GlStateCache::BindBuffer(GLenum target, GLuint buffer) {
  // Pointer needs this binding as part of its comparison, so it is kept up to date even when the
  // bind itself is skipped.
  if (target == GL_ARRAY_BUFFER) arrayBuffer_ = buffer;
  // The index buffer binding belongs to the bound vertex array object, so its key is made per
  // vertex array. The other targets are context state and keep one key each.
  const std::uint64_t key =
      target == GL_ELEMENT_ARRAY_BUFFER ? ArrayKey(kBindBuffer, target) : Key(kBindBuffer, target);
  if (Changed(key, buffer)) gl.BindBuffer(target, buffer);
}

void GlStateCache::BindVertexArray(GLuint vertexArray) {
  // Set along with the binding because the slots for arrays, pointers and the index buffer are
  // chosen per vertex array; with a stale name they would be compared with another object's state.
  vertexArray_ = vertexArray;
  if (Changed(Key(kVertexArray), vertexArray)) gl.BindVertexArray(vertexArray);
}

// Names are used again, so nothing of a deleted object's state may stay behind.
void GlStateCache::DeleteVertexArray(GLuint vertexArray) {
  gl.DeleteVertexArrays(1, &vertexArray);
  // The top 16 bits of a key are compared with the vertex array's name, which picks out the slots
  // recorded for that object. The slot of the binding itself is spared.
  EraseSlots([vertexArray](const auto& entry) {
    return CallOf(entry.first) != kVertexArray && (entry.first >> 48) == vertexArray;
  });
  // OpenGL falls back to vertex array 0 when the bound one is deleted; this brings the member and
  // the cached binding into line.
  if (vertexArray_ == vertexArray) BindVertexArray(0);
}

void GlStateCache::DeleteTexture(GLuint texture) {
  glDeleteTextures(1, &texture);
  for (GLuint unit = 0; unit < kUnits; ++unit) {
    // Deleting a texture makes OpenGL bind 0 wherever it was bound in the current context. The
    // cached bindings are edited to match without a call; otherwise a new texture given the same
    // name would look already bound.
    if (Value* bound = Known(Key(kBindTexture, 0, unit)); bound != nullptr && bound->words[0] == texture) {
      bound->words[0] = 0;
    }
  }
}

void GlStateCache::DeleteFramebuffer(GLuint framebuffer) {
  gl.DeleteFramebuffers(1, &framebuffer);
  // As with textures, a deleted framebuffer's bindings fall back to 0, and the draw and read sides
  // may each hold it.
  for (GLenum target : {GL_DRAW_FRAMEBUFFER, GL_READ_FRAMEBUFFER}) {
    if (Value* bound = Known(Key(kBindFramebuffer, target)); bound != nullptr && bound->words[0] == framebuffer) {
      bound->words[0] = 0;
    }
  }
}

// Arrays keep reading a deleted buffer they were pointed into, so their pointers are forgotten too.
void GlStateCache::DeleteBuffer(GLuint buffer) {
  gl.DeleteBuffers(1, &buffer);
  // Every vertex array object that had it as its index buffer, or pointed arrays into it, forgets it.
  if (arrayBuffer_ == buffer) arrayBuffer_ = 0;
  EraseSlots([buffer](const auto& entry) {
    const Call call = CallOf(entry.first);
    // Pointer slots are dropped whichever buffer they refer to; that costs one extra call for each
    // pointer set again. Buffer bindings are dropped only if they hold this name.
    return call == kPointer || (call == kBindBuffer && entry.second.words[0] == buffer);
  });
}

void GlStateCache::LoadMatrix(GLenum mode, const GLfloat* matrix) {
  // `matrix` must point to 16 floats, in the column order glLoadMatrixf reads. The words kept for
  // GL_MODELVIEW are also what Light compares positions against.
  if (!ChangedFloats(Key(kMatrix, mode), std::span<const GLfloat>(matrix, 16))) return;
  // The matrix mode has its own slot beside the matrices, so loading the same kind twice in a row
  // switches the mode once. It has to be right before the load, which acts on the current mode.
  if (Changed(Key(kMatrix, GL_MATRIX_MODE), mode)) glMatrixMode(mode);
  glLoadMatrixf(matrix);
}

// Pixel centres sit at integer coordinates; z passes through as depth.
void GlStateCache::LoadOrtho(GLdouble width, GLdouble height) {
  // One word more than any matrix, so that an ortho never equals a loaded matrix.
  const std::uint32_t words[] = {Word(static_cast<GLfloat>(width)),
                                 Word(static_cast<GLfloat>(height)),
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0};
  // Shares its slot with LoadMatrix, so each replaces the other's record and going back to an
  // earlier projection is sent again. The 17 words need kMaxWords to be at least that large.
  if (!Changed(Key(kMatrix, GL_PROJECTION), std::span<const std::uint32_t>(words))) return;
  if (Changed(Key(kMatrix, GL_MATRIX_MODE), static_cast<GLenum>(GL_PROJECTION))) glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // For a width of 640, x = 0 lies half a unit inside the left edge, the centre of the first pixel
  // of a viewport that wide. Near 0 and far -1 make the clip z 2z - 1, which the default depth
  // range turns back into z.
  glOrtho(-0.5, width - 0.5, -0.5, height - 0.5, 0.0, -1.0);
}

void GlStateCache::BlendFuncSeparate(GLenum source, GLenum dest, GLenum sourceAlpha, GLenum destAlpha) {
  if (Changed(Key(kBlendFunc), source, dest, sourceAlpha, destAlpha)) {
    gl.BlendFuncSeparate(source, dest, sourceAlpha, destAlpha);
  }
}

void GlStateCache::BlendEquationSeparate(GLenum colour, GLenum alpha) {
  if (Changed(Key(kBlendEquation), colour, alpha)) gl.BlendEquationSeparate(colour, alpha);
}

void GlStateCache::BlendColor(const std::array<float, 4>& c) {
  if (ChangedFloats(Key(kBlendColor), c)) gl.BlendColor(c[0], c[1], c[2], c[3]);
}

void GlStateCache::DepthMask(bool on) {
  if (Changed(Key(kDepthMask), on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlStateCache::DepthFunc(GLenum function) {
  if (Changed(Key(kDepthFunc), function)) glDepthFunc(function);
}

void GlStateCache::DepthRange(GLdouble nearZ, GLdouble farZ) {
  // Compared as floats though sent as doubles, so two ranges that round to the same floats count
  // as equal.
  if (Changed(Key(kDepthRange), static_cast<GLfloat>(nearZ), static_cast<GLfloat>(farZ))) glDepthRange(nearZ, farZ);
}

void GlStateCache::PolygonOffset(GLfloat factor, GLfloat units) {
  if (Changed(Key(kPolygonOffset), factor, units)) glPolygonOffset(factor, units);
}

// Each face has its own slot. Callers must name GL_FRONT or GL_BACK: GL_FRONT_AND_BACK would be
// recorded under a third key and leave both single-face records stale. The same holds for
// StencilOpSeparate.
void GlStateCache::StencilFuncSeparate(GLenum face, GLenum function, GLint reference, GLuint mask) {
  if (Changed(Key(kStencilFunc, face), function, reference, mask)) {
    gl.StencilFuncSeparate(face, function, reference, mask);
  }
}

void GlStateCache::StencilOpSeparate(GLenum face, GLenum fail, GLenum depthFail, GLenum pass) {
  if (Changed(Key(kStencilOp, face), fail, depthFail, pass)) gl.StencilOpSeparate(face, fail, depthFail, pass);
}

void GlStateCache::StencilMask(GLuint mask) {
  if (Changed(Key(kStencilMask), mask)) glStencilMask(mask);
}

void GlStateCache::AlphaFunc(GLenum function, GLfloat reference) {
  if (Changed(Key(kAlphaFunc), function, reference)) glAlphaFunc(function, reference);
}

void GlStateCache::ColorMask(bool red, bool green, bool blue, bool alpha) {
  if (Changed(Key(kColorMask), red, green, blue, alpha)) glColorMask(red, green, blue, alpha);
}

void GlStateCache::FrontFace(GLenum mode) {
  if (Changed(Key(kFrontFace), mode)) glFrontFace(mode);
}

void GlStateCache::CullFace(GLenum face) {
  if (Changed(Key(kCullFace), face)) glCullFace(face);
}

void GlStateCache::PolygonMode(GLenum mode) {
  if (Changed(Key(kPolygonMode), mode)) glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void GlStateCache::ShadeModel(GLenum mode) {
  if (Changed(Key(kShadeModel), mode)) glShadeModel(mode);
}

void GlStateCache::ProvokingVertex(GLenum mode) {
  if (Changed(Key(kProvokingVertex), mode)) gl.ProvokingVertex(mode);
}

void GlStateCache::PointSize(GLfloat size) {
  if (Changed(Key(kPointSize), size)) glPointSize(size);
}

void GlStateCache::Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (Changed(Key(kScissor), x, y, width, height)) glScissor(x, y, width, height);
}

void GlStateCache::Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  if (Changed(Key(kViewport), x, y, width, height)) glViewport(x, y, width, height);
}

void GlStateCache::Fogi(GLenum parameter, GLint value) {
  if (Changed(Key(kFog, parameter), value)) glFogi(parameter, value);
}

void GlStateCache::Fogf(GLenum parameter, GLfloat value) {
  if (Changed(Key(kFog, parameter), value)) glFogf(parameter, value);
}

void GlStateCache::FogColor(const std::array<float, 4>& colour) {
  if (ChangedFloats(Key(kFog, GL_FOG_COLOR), colour)) glFogfv(GL_FOG_COLOR, colour.data());
}

void GlStateCache::ClearColor(const std::array<float, 4>& c) {
  if (ChangedFloats(Key(kClearColor), c)) glClearColor(c[0], c[1], c[2], c[3]);
}

void GlStateCache::ClearDepth(GLdouble depth) {
  if (Changed(Key(kClearDepth), static_cast<GLfloat>(depth))) glClearDepth(depth);
}

void GlStateCache::ClearStencil(GLint stencil) {
  if (Changed(Key(kClearStencil), stencil)) glClearStencil(stencil);
}

void GlStateCache::PixelStore(GLenum parameter, GLint value) {
  if (Changed(Key(kPixelStore, parameter), value)) glPixelStorei(parameter, value);
}

void GlStateCache::Light(GLenum light, GLenum parameter, std::span<const GLfloat> values) {
  // The light's index takes the place of the unit in the key, so each parameter of each light has
  // a slot of its own.
  const std::uint64_t key = Key(kLight, parameter, light - GL_LIGHT0);
  if (parameter != GL_POSITION && parameter != GL_SPOT_DIRECTION) {
    if (ChangedFloats(key, values)) glLightfv(light, parameter, values.data());
    return;
  }
  // OpenGL keeps these in eye space, placed by the modelview of the moment.
  const Value* modelView = Known(Key(kMatrix, GL_MODELVIEW));
  // Position or direction is followed by the modelview matrix in one record, up to 4 + 16 = 20
  // words, so kMaxWords must not be smaller. The same position under a new view is therefore sent
  // again, while returning to an earlier view with nothing else changed sends nothing.
  std::array<std::uint32_t, kMaxWords> words{};
  size_t count = 0;
  for (GLfloat value : values) words[count++] = Word(value);
  if (modelView == nullptr) {
    // Without a known matrix there is nothing to compare with, so the values are sent regardless
    // and the record is dropped, lest a later call match a placement made under another matrix.
    Forget(key);
  } else {
    for (size_t i = 0; i < modelView->count; ++i) words[count++] = modelView->words[i];
    if (!Changed(key, std::span<const std::uint32_t>(words.data(), count))) return;
  }
  glLightfv(light, parameter, values.data());
}

void GlStateCache::LightModel(GLenum parameter, std::span<const GLfloat> values) {
  if (ChangedFloats(Key(kLightModel, parameter), values)) glLightModelfv(parameter, values.data());
}

void GlStateCache::Material(GLenum parameter, std::span<const GLfloat> values) {
  if (!ChangedFloats(Key(kMaterial, parameter), values)) return;
  // While colour material is on, OpenGL ignores writes to the parameters it tracks, so it must be
  // off before the call. It stays off afterwards: ApplyLighting sets the materials first and then
  // enables it again where needed.
  Enable(GL_COLOR_MATERIAL, false);
  glMaterialfv(GL_FRONT_AND_BACK, parameter, values.data());
}

void GlStateCache::ColorMaterial(GLenum mode) {
  if (Changed(Key(kColorMaterial), mode)) glColorMaterial(GL_FRONT_AND_BACK, mode);
}

// Both overloads use the same keys, and texture environment state belongs to the active unit, so
// the unit is selected before the call.
void GlStateCache::TexEnv(GLuint unit, GLenum parameter, GLint value) {
  if (!Changed(Key(kTexEnv, parameter, unit), value)) return;
  ActiveTexture(unit);
  glTexEnvi(GL_TEXTURE_ENV, parameter, value);
}

void GlStateCache::TexEnv(GLuint unit, GLenum parameter, std::span<const GLfloat> values) {
  if (!ChangedFloats(Key(kTexEnv, parameter, unit), values)) return;
  ActiveTexture(unit);
  glTexEnvfv(GL_TEXTURE_ENV, parameter, values.data());
}

// The current normal, used when no normal array is enabled. Its key, like those of Color and
// MultiTexCoord, reuses the array's enum so that Drew can forget it by the same name.
void GlStateCache::Normal(GLfloat x, GLfloat y, GLfloat z) {
  if (Changed(Key(kCurrent, GL_NORMAL_ARRAY), x, y, z)) glNormal3f(x, y, z);
}

void GlStateCache::Color(const std::array<float, 4>& c) {
  if (ChangedFloats(Key(kCurrent, GL_COLOR_ARRAY), c)) glColor4f(c[0], c[1], c[2], c[3]);
}

void GlStateCache::MultiTexCoord(GLuint unit, const std::array<float, 4>& t) {
  if (ChangedFloats(Key(kCurrent, GL_TEXTURE_COORD_ARRAY, unit), t)) {
    gl.MultiTexCoord4f(GL_TEXTURE0 + unit, t[0], t[1], t[2], t[3]);
  }
}

void GlStateCache::Pointer(GLenum array, GLuint unit, GLint size, GLsizei stride, const void* pointer) {
  const std::array<std::uint32_t, 2> address = PointerWords(pointer);
  // OpenGL ties a pointer to the array buffer bound when it is set, so the buffer is part of the
  // comparison: offset 0 in buffer 3 and offset 0 in buffer 4 are different pointers. Bind the
  // buffer through BindBuffer before setting pointers.
  const std::uint32_t words[] = {Word(size), Word(stride), address[0], address[1], arrayBuffer_};
  if (!Changed(ArrayKey(kPointer, array, unit), std::span<const std::uint32_t>(words))) return;
  switch (array) {
    case GL_VERTEX_ARRAY: glVertexPointer(size, GL_FLOAT, stride, pointer); break;
    case GL_NORMAL_ARRAY: glNormalPointer(GL_FLOAT, stride, pointer); break;
    // GL_BGRA stands in the place of the component count and makes OpenGL read four bytes in that
    // order, scaled to 0..1.
    case GL_COLOR_ARRAY: glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, pointer); break;
    case GL_SECONDARY_COLOR_ARRAY: gl.SecondaryColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, pointer); break;
    default:
      // Every array without a case above is treated as texture coordinates, whose pointer belongs
      // to the client's active unit.
      ClientActiveTexture(unit);
      glTexCoordPointer(size, GL_FLOAT, stride, pointer);
      break;
  }
}

void GlStateCache::VertexPointer(GLint size, GLsizei stride, const void* pointer) {
  Pointer(GL_VERTEX_ARRAY, 0, size, stride, pointer);
}

void GlStateCache::NormalPointer(GLsizei stride, const void* pointer) {
  // The 3 only fills the size in the comparison, as glNormalPointer takes no component count.
  Pointer(GL_NORMAL_ARRAY, 0, 3, stride, pointer);
}

// Colours are Direct3D's packed B, G, R, A bytes.
void GlStateCache::ColorPointer(GLsizei stride, const void* pointer) {
  Pointer(GL_COLOR_ARRAY, 0, GL_BGRA, stride, pointer);
}

void GlStateCache::SecondaryColorPointer(GLsizei stride, const void* pointer) {
  Pointer(GL_SECONDARY_COLOR_ARRAY, 0, GL_BGRA, stride, pointer);
}

void GlStateCache::TexCoordPointer(GLuint unit, GLint size, GLsizei stride, const void* pointer) {
  Pointer(GL_TEXTURE_COORD_ARRAY, unit, size, stride, pointer);
}

// Call after a draw while its vertex array is still bound, since the array flags are looked up for
// the current one. It drops the records of state that the draw itself may have altered, so that
// the next write of that state is sent even if its value is unchanged.
void GlStateCache::Drew() {
  const auto enabled = [this](std::uint64_t key) {
    const Value* found = Known(key);
    return found != nullptr && found->words[0] != 0;
  };
  // After a draw from an enabled array, OpenGL leaves the matching current value undefined. With
  // the array off the current value survives and its record stays valid.
  if (enabled(ArrayKey(kArray, GL_NORMAL_ARRAY))) Forget(Key(kCurrent, GL_NORMAL_ARRAY));
  if (enabled(ArrayKey(kArray, GL_COLOR_ARRAY))) Forget(Key(kCurrent, GL_COLOR_ARRAY));
  for (GLuint unit = 0; unit < kUnits; ++unit) {
    if (enabled(ArrayKey(kTexCoordArray, 0, unit))) Forget(Key(kCurrent, GL_TEXTURE_COORD_ARRAY, unit));
  }
  if (enabled(Key(kEnable, GL_COLOR_MATERIAL))) {
    // Vertex colours were written into the material during the draw. Which parameters depends on
    // the colour material mode, so all four it can track are forgotten; shininess cannot be
    // tracked and stays known.
    for (GLenum parameter : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) Forget(Key(kMaterial, parameter));
  }
}

}  // namespace d3d9
