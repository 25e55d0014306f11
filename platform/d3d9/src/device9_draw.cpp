// Draw calls: check what is drawn lies inside its buffers, set what changed
// of OpenGL's state since the last draw, and draw from client arrays.
#include <algorithm>
#include <cstring>

#include "buffer9.h"
#include "device9.h"
#include "direct3d9.h"
#include "dirty_groups.h"
#include "gl_pipeline.h"

namespace d3d9 {

namespace {

GLenum GlPrimitive(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Copies `count` indices, rebased so that the smallest becomes 0.
void RebaseIndices(const void* source, bool wide, UINT count, std::vector<GLuint>* out, UINT* outMin, UINT* outMax) {
  out->resize(count);
  for (UINT i = 0; i < count; ++i) {
    if (wide) {
      std::memcpy(&(*out)[i], static_cast<const BYTE*>(source) + 4 * static_cast<size_t>(i), 4);
    } else {
      WORD index;
      std::memcpy(&index, static_cast<const BYTE*>(source) + 2 * static_cast<size_t>(i), 2);
      (*out)[i] = index;
    }
  }
  const auto [low, high] = std::minmax_element(out->begin(), out->end());
  *outMin = *low;
  *outMax = *high;
  for (GLuint& index : *out) index -= *outMin;
}

}  // namespace

// One draw's input: `vertexCount` vertices from `vertices`, with indices
// (already rebased to them) in the device's index scratch when indexed.
struct Device9::DrawSource {
  D3DPRIMITIVETYPE type;
  UINT primitives;
  const BYTE* vertices;
  UINT stride;
  UINT vertexCount;
  bool indexed;
};

HRESULT Device9::Draw(const DrawSource& source) {
  VertexLayout layout;
  if (state_.fvf == 0 || !DecodeFvf(state_.fvf, &layout) || source.stride == 0) return D3DERR_INVALIDCALL;
  if (!Drawable()) return D3D_OK;
  MakeCurrent();
  backBuffer_.Bind(glState_);
  const DrawShape shape{layout, VertexStream::BlendMatrixCount(layout, state_), backBuffer_, maxLights_};
  ApplyDirtyStates(shape);
  vertexStream_.Bind(glState_, layout, source.vertices, source.stride, source.vertexCount, state_,
                     {stageSets_, activeStages_, textureUnits_});
  const auto count = static_cast<GLsizei>(VerticesForPrimitives(source.type, source.primitives));
  if (source.indexed) {
    glDrawElements(GlPrimitive(source.type), count, GL_UNSIGNED_INT, indexScratch_.data());
  } else {
    glDrawArrays(GlPrimitive(source.type), 0, count);
  }
  glState_.Drew();
  return D3D_OK;
}

void Device9::ApplyDirtyStates(const DrawShape& shape) {
  // Fog, the matrices and lighting depend on the vertex format too.
  if (const ShapeKey key = KeyOf(shape); drawnShape_ != key) {
    dirty_ |= kDirtyRaster | kDirtyViewport | kDirtyView | kDirtyWorld | kDirtyLighting;
    drawnShape_ = key;
  }
  if ((dirty_ & kDirtyRaster) != 0) ApplyRasterStates(glState_, state_, shape);
  if ((dirty_ & (kDirtyViewport | kDirtyView | kDirtyWorld)) != 0) ApplyTransforms(glState_, state_, shape, dirty_);
  if ((dirty_ & kDirtyLighting) != 0) ApplyLighting(glState_, state_, shape);
  if ((dirty_ & kDirtyStages) != 0) activeStages_ = ApplyTextureStages(glState_, state_, textureUnits_, stageSets_);
  BindStageTextures(glState_, state_, whiteTexture_, activeStages_);
  dirty_ = 0;
}

// Vertices overlap when the stride is shorter than the format, so the last
// one ends a whole vertex past its start, not a stride.
bool Device9::StreamHolds(long long firstVertex, long long lastVertex) const {
  VertexLayout layout;
  if (firstVertex < 0 || !DecodeFvf(state_.fvf, &layout)) return false;
  const long long end = state_.stream.offset + lastVertex * state_.stream.stride + layout.size;
  return end <= static_cast<long long>(state_.stream.buffer->Storage().Size());
}

HRESULT Device9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  const VertexBuffer9* buffer = state_.stream.buffer;
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || buffer == nullptr) return D3DERR_INVALIDCALL;
  const auto stride = static_cast<size_t>(state_.stream.stride);
  if (!StreamHolds(startVertex, startVertex + needed - 1LL)) return D3DERR_INVALIDCALL;
  const BYTE* first = buffer->Storage().Data() + state_.stream.offset + startVertex * stride;
  return Draw({type, primitives, first, state_.stream.stride, needed, false});
}

HRESULT Device9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT, UINT, UINT startIndex,
                                      UINT primitives) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  const VertexBuffer9* vertices = state_.stream.buffer;
  const IndexBuffer9* indices = state_.indices;
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || vertices == nullptr || indices == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  const bool wide = indices->Format() == D3DFMT_INDEX32;
  const size_t indexSize = wide ? 4 : 2;
  if ((static_cast<size_t>(startIndex) + needed) * indexSize > indices->Storage().Size()) return D3DERR_INVALIDCALL;
  UINT low = 0, high = 0;
  RebaseIndices(indices->Storage().Data() + startIndex * indexSize, wide, needed, &indexScratch_, &low, &high);
  // Every vertex an index reaches must lie inside the stream's buffer.
  const long long first = static_cast<long long>(baseVertex) + low;
  const long long stride = state_.stream.stride;
  if (!StreamHolds(first, static_cast<long long>(baseVertex) + high)) return D3DERR_INVALIDCALL;
  const BYTE* firstVertex = vertices->Storage().Data() + state_.stream.offset + first * stride;
  return Draw({type, primitives, firstVertex, state_.stream.stride, high - low + 1, true});
}

// Drawing from memory leaves no stream (and, indexed, no index buffer) bound.
HRESULT Device9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* vertices, UINT stride) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || vertices == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  state_.stream = {};
  return Draw({type, primitives, static_cast<const BYTE*>(vertices), stride, needed, false});
}

HRESULT Device9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitives,
                                        const void* indices, D3DFORMAT indexFormat, const void* vertices, UINT stride) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  const bool knownFormat = indexFormat == D3DFMT_INDEX16 || indexFormat == D3DFMT_INDEX32;
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || indices == nullptr || vertices == nullptr ||
      !knownFormat) {
    return D3DERR_INVALIDCALL;
  }
  UINT low = 0, high = 0;
  RebaseIndices(indices, indexFormat == D3DFMT_INDEX32, needed, &indexScratch_, &low, &high);
  // The caller promises its indices stay within [minIndex, minIndex + vertexCount).
  if (low < minIndex || high >= static_cast<unsigned long long>(minIndex) + vertexCount) return D3DERR_INVALIDCALL;
  state_.stream = {};
  state_.indices = nullptr;
  const BYTE* first = static_cast<const BYTE*>(vertices) + static_cast<size_t>(low) * stride;
  return Draw({type, primitives, first, stride, high - low + 1, true});
}

}  // namespace d3d9
