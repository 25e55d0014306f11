// Counting the device's OpenGL calls: while counting is on, each entry of the
// function table is a counting one that sorts the call (a draw, a call that
// sets a piece of state, anything else), remembers the value each piece was
// last given, and passes the call on to the driver's entry.
#include "gl_call_counter.h"

#include <d3d9_gl_counts.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "gl_api.h"

namespace d3d9 {
namespace {

using Word = std::uint64_t;

enum class GlCall {
#define D3D9_GL_FUNCTION(result, name, parameters) name,
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
};

enum class Kind { Other, Draw, State };

// What besides its leading arguments tells which piece of state a call sets.
enum class Scope {
  None,
  ActiveUnit,         // the texture unit glActiveTexture chose
  ClientUnit,         // the unit glClientActiveTexture chose
  ArrayBuffer,        // the vertex array object bound, and the buffer object an array pointer is taken from
  ClientArrayBuffer,  // the same, and the client unit (texture coordinates)
  BoundTexture,       // the texture bound to the active unit
  Matrix,             // the matrix glMatrixMode chose (and the unit, for the texture matrix)
  TextureCapability,  // the active unit for the texture capabilities, none for the rest
  ClientArray,        // the vertex array object bound, and the client unit for the texture coordinate array
  BufferTarget,       // the vertex array object bound for the index buffer, none for the other targets
};

struct Rule {
  Kind kind = Kind::Other;
  GlCall family{};  // the calls that set the same pieces share one family
  int selectors = 0;  // leading arguments naming the piece
  Scope scope = Scope::None;
  bool relative = false;  // changes the piece from what it was (glMultMatrixf), so never a repeat
};

constexpr const char* Names[] = {
#define D3D9_GL_FUNCTION(result, name, parameters) #name,
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
};

constexpr Rule State(GlCall family, int selectors = 0, Scope scope = Scope::None) {
  return {Kind::State, family, selectors, scope};
}

bool NamedWith(GlCall call, std::string_view prefix) {
  return std::string_view(Names[static_cast<int>(call)]).substr(0, prefix.size()) == prefix;
}

// Every glDraw* is a draw and every other glBind* binds one object to the
// target its first argument names, whichever of them the list holds; the
// rest are sorted one by one. A vertex array object holds its arrays, their
// pointers and its index buffer, so those are pieces of the one bound.
Rule RuleFor(GlCall call) {
  switch (call) {
    case GlCall::Enable:
    case GlCall::Disable: return State(GlCall::Enable, 1, Scope::TextureCapability);
    case GlCall::EnableClientState:
    case GlCall::DisableClientState: return State(GlCall::EnableClientState, 1, Scope::ClientArray);
    case GlCall::LoadIdentity:
    case GlCall::LoadMatrixf: return State(GlCall::LoadMatrixf, 0, Scope::Matrix);
    case GlCall::MultMatrixf:
    case GlCall::Ortho: {
      Rule rule = State(GlCall::LoadMatrixf, 0, Scope::Matrix);
      rule.relative = true;
      return rule;
    }
    case GlCall::BindTexture: return State(call, 1, Scope::ActiveUnit);
    case GlCall::BindBuffer: return State(call, 1, Scope::BufferTarget);
    case GlCall::BindVertexArray: return State(call);
    case GlCall::TexEnvi:
    case GlCall::TexEnvf:
    case GlCall::TexEnvfv: return State(GlCall::TexEnvi, 2, Scope::ActiveUnit);
    case GlCall::TexParameteri:
    case GlCall::TexParameterf:
    case GlCall::TexParameterfv: return State(GlCall::TexParameteri, 2, Scope::BoundTexture);
    case GlCall::TexCoordPointer: return State(call, 0, Scope::ClientArrayBuffer);
    case GlCall::ColorPointer:
    case GlCall::NormalPointer:
    case GlCall::SecondaryColorPointer:
    case GlCall::VertexPointer: return State(call, 0, Scope::ArrayBuffer);
    case GlCall::Lightf:
    case GlCall::Lightfv: return State(GlCall::Lightf, 2);
    case GlCall::Materialf:
    case GlCall::Materialfv: return State(GlCall::Materialf, 2);
    case GlCall::LightModeli:
    case GlCall::LightModelfv: return State(GlCall::LightModeli, 1);
    case GlCall::Fogf:
    case GlCall::Fogi:
    case GlCall::Fogfv: return State(GlCall::Fogf, 1);
    case GlCall::PixelStorei:
    case GlCall::MultiTexCoord4f: return State(call, 1);
    case GlCall::PolygonMode:
    case GlCall::StencilFuncSeparate:
    case GlCall::StencilOpSeparate: return State(call, 1);
    case GlCall::ActiveTexture:
    case GlCall::ClientActiveTexture:
    case GlCall::MatrixMode:
    case GlCall::AlphaFunc:
    case GlCall::BlendColor:
    case GlCall::BlendEquationSeparate:
    case GlCall::BlendFuncSeparate:
    case GlCall::ClearColor:
    case GlCall::ClearDepth:
    case GlCall::ClearStencil:
    case GlCall::Color4f:
    case GlCall::ColorMask:
    case GlCall::ColorMaterial:
    case GlCall::CullFace:
    case GlCall::DepthFunc:
    case GlCall::DepthMask:
    case GlCall::DepthRange:
    case GlCall::FrontFace:
    case GlCall::Normal3f:
    case GlCall::PointSize:
    case GlCall::PolygonOffset:
    case GlCall::ProvokingVertex:
    case GlCall::Scissor:
    case GlCall::ShadeModel:
    case GlCall::StencilMask:
    case GlCall::Viewport: return State(call);
    default:
      if (NamedWith(call, "Draw")) return {Kind::Draw};
      if (NamedWith(call, "Bind")) return State(call, 1);
      return {};
  }
}

const Rule& RuleOf(GlCall call) {
  static const auto rules = [] {
    std::array<Rule, std::size(Names)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = RuleFor(static_cast<GlCall>(i));
    return all;
  }();
  return rules[static_cast<std::size_t>(call)];
}

// The calls whose last argument points at the floats they set, and how many.
int PointedFloats(GlCall call, const Word* words) {
  switch (call) {
    case GlCall::LoadMatrixf:
    case GlCall::MultMatrixf: return 16;
    case GlCall::Lightfv: return words[1] == GL_SPOT_DIRECTION ? 3 : 4;
    case GlCall::Materialfv: return words[1] == GL_SHININESS ? 1 : 4;
    case GlCall::Fogfv:
    case GlCall::LightModelfv:
    case GlCall::TexEnvfv:
    case GlCall::TexParameterfv: return 4;
    default: return 0;
  }
}

bool IsTextureCapability(Word capability) {
  return capability == GL_TEXTURE_2D || capability == GL_TEXTURE_1D || capability == GL_TEXTURE_CUBE_MAP ||
         (capability >= GL_TEXTURE_GEN_S && capability <= GL_TEXTURE_GEN_Q);
}

Word Mix(Word seed, Word value) {
  return (seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2))) * 0x100000001B3ull;
}

class Counter {
 public:
  void Record(GlCall call, const Word* words, std::size_t count) {
    ++counts_.calls;
    const Rule& rule = RuleOf(call);
    if (rule.kind == Kind::Draw) ++counts_.draws;
    if (rule.kind == Kind::State) RecordState(call, rule, words, count);
    Follow(call, words, count);
  }

  const D3D9GlCallCounts& Counts() const { return counts_; }

 private:
  void RecordState(GlCall call, const Rule& rule, const Word* words, std::size_t count) {
    ++counts_.stateCalls;
    Word piece = Mix(static_cast<Word>(rule.family), ScopeOf(rule.scope, words));
    for (int i = 0; i < rule.selectors; ++i) piece = Mix(piece, words[i]);
    const Word value = rule.relative ? ++relativeChanges_ : ValueOf(call, words, count);
    const auto [last, first] = lastValues_.try_emplace(piece, value);
    if (first) return;
    if (last->second == value) ++counts_.repeatedStateCalls;
    last->second = value;
  }

  Word ScopeOf(Scope scope, const Word* words) const {
    switch (scope) {
      case Scope::None: return 0;
      case Scope::ActiveUnit: return activeUnit_;
      case Scope::ClientUnit: return clientUnit_;
      case Scope::ArrayBuffer: return Mix(vertexArray_, Binding(GL_ARRAY_BUFFER));
      case Scope::ClientArrayBuffer: return Mix(Mix(vertexArray_, clientUnit_), Binding(GL_ARRAY_BUFFER));
      case Scope::BoundTexture: return boundTextures_[UnitIndex(activeUnit_)];
      case Scope::Matrix: return matrixMode_ == GL_TEXTURE ? Mix(matrixMode_, activeUnit_) : matrixMode_;
      case Scope::TextureCapability: return IsTextureCapability(words[0]) ? activeUnit_ : 0;
      case Scope::ClientArray: return Mix(vertexArray_, words[0] == GL_TEXTURE_COORD_ARRAY ? clientUnit_ : 0);
      case Scope::BufferTarget: return words[0] == GL_ELEMENT_ARRAY_BUFFER ? vertexArray_ : 0;
    }
    return 0;
  }

  // The call itself (glEnable and glDisable set one piece to two values),
  // its arguments, and the floats a pointer argument points at in its place.
  static Word ValueOf(GlCall call, const Word* words, std::size_t count) {
    Word value = static_cast<Word>(call);
    const int floats = PointedFloats(call, words);
    const std::size_t plain = floats > 0 ? count - 1 : count;
    for (std::size_t i = 0; i < plain; ++i) value = Mix(value, words[i]);
    if (floats > 0) {
      const auto* pointed = reinterpret_cast<const float*>(static_cast<std::uintptr_t>(words[count - 1]));
      for (int i = 0; i < floats; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, pointed + i, sizeof bits);
        value = Mix(value, bits);
      }
    }
    return value;
  }

  // The selections later calls depend on.
  void Follow(GlCall call, const Word* words, std::size_t count) {
    switch (call) {
      case GlCall::ActiveTexture: activeUnit_ = words[0]; break;
      case GlCall::ClientActiveTexture: clientUnit_ = words[0]; break;
      case GlCall::MatrixMode: matrixMode_ = words[0]; break;
      case GlCall::BindTexture: boundTextures_[UnitIndex(activeUnit_)] = words[1]; break;
      case GlCall::BindVertexArray: vertexArray_ = words[0]; break;
      default:
        if (count == 2 && NamedWith(call, "Bind")) bindings_[words[0]] = words[1];
        break;
    }
  }

  // The object last bound to a target by a glBind* other than glBindTexture.
  Word Binding(Word target) const {
    const auto found = bindings_.find(target);
    return found != bindings_.end() ? found->second : 0;
  }

  static std::size_t UnitIndex(Word unit) { return static_cast<std::size_t>(unit - GL_TEXTURE0) % MaxUnits; }

  static constexpr std::size_t MaxUnits = 32;
  D3D9GlCallCounts counts_;
  std::unordered_map<Word, Word> lastValues_;
  Word activeUnit_ = GL_TEXTURE0;
  Word clientUnit_ = GL_TEXTURE0;
  Word matrixMode_ = GL_MODELVIEW;
  std::array<Word, MaxUnits> boundTextures_{};
  std::unordered_map<Word, Word> bindings_;
  Word vertexArray_ = 0;
  Word relativeChanges_ = 0;
};

Counter counter;
bool counting = false;

template <class T>
Word ToWord(T value) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<std::uintptr_t>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    Word bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
  } else {
    return static_cast<Word>(value);
  }
}

// The counting entry of one function, and the driver's entry it passes to.
template <GlCall Call, class Function>
struct Counting;

template <GlCall Call, class Result, class... Arguments>
struct Counting<Call, Result(APIENTRY*)(Arguments...)> {
  static inline Result(APIENTRY* driver)(Arguments...) = nullptr;

  static Result APIENTRY Entry(Arguments... arguments) {
    const std::array<Word, sizeof...(Arguments)> words{ToWord(arguments)...};
    counter.Record(Call, words.data(), words.size());
    return driver(arguments...);
  }

  static void Install(Result(APIENTRY*& slot)(Arguments...)) {
    if (slot == nullptr || slot == &Entry) return;
    driver = slot;
    slot = &Entry;
  }

  static void Remove(Result(APIENTRY*& slot)(Arguments...)) {
    if (slot == &Entry) slot = driver;
  }
};

}  // namespace

void CountCallsOfLoadedFunctions() {
  if (!counting) return;
#define D3D9_GL_FUNCTION(result, name, parameters) Counting<GlCall::name, decltype(gl.name)>::Install(gl.name);
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
}

}  // namespace d3d9

void D3D9CountGlCalls(bool on) {
  d3d9::counting = on;
  if (on) {
    d3d9::CountCallsOfLoadedFunctions();
    return;
  }
#define D3D9_GL_FUNCTION(result, name, parameters) \
  d3d9::Counting<d3d9::GlCall::name, decltype(d3d9::gl.name)>::Remove(d3d9::gl.name);
#include "gl_function_list.h"
#undef D3D9_GL_FUNCTION
}

D3D9GlCallCounts D3D9GlCallCountsSoFar() { return d3d9::counter.Counts(); }
