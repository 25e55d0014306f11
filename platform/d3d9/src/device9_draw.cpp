// Draw calls: check what is drawn lies inside its buffers, set what changed
// of OpenGL's state since the last draw, and draw from the buffers' objects
// or, for memory, from client arrays. Indices are read where they lie.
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

// The smallest and largest of `count` indices of 2 or 4 bytes, read in place.
void IndexRange(const BYTE* indices, bool wide, UINT count, UINT* outLow, UINT* outHigh) {
  UINT low = ~0u, high = 0;
  for (UINT i = 0; i < count; ++i) {
    UINT index = 0;
    if (wide) {
      std::memcpy(&index, indices + 4 * static_cast<size_t>(i), 4);
    } else {
      WORD shortIndex;
      std::memcpy(&shortIndex, indices + 2 * static_cast<size_t>(i), 2);
      index = shortIndex;
    }
    low = std::min(low, index);
    high = std::max(high, index);
  }
  *outLow = low;
  *outHigh = high;
}

}  // namespace

// One draw's input. Indexed draws read `count` indices of `type` at `at`
// (an offset into `object` when that is not 0), reaching vertices `low` to
// `high`; `vertices` starts at vertex `low`, so OpenGL subtracts it.
struct Device9::DrawSource {
  D3DPRIMITIVETYPE type;
  UINT primitives;
  VertexStream::Source vertices;
  struct Indices {
    bool indexed = false;
    GLenum type = GL_UNSIGNED_SHORT;
    GLuint object = 0;
    const void* at = nullptr;
    UINT low = 0;
    UINT high = 0;
  } indices;
};

HRESULT Device9::Draw(const DrawSource& source) {
  VertexLayout layout;
  if (state_.fvf == 0 || !DecodeFvf(state_.fvf, &layout) || source.vertices.stride == 0) return D3DERR_INVALIDCALL;
  if (!Drawable()) return D3D_OK;
  MakeCurrent();
  backBuffer_.Bind(glState_);
  const DrawShape shape{layout, VertexStream::BlendMatrixCount(layout, state_), backBuffer_, maxLights_};
  ApplyDirtyStates(shape);
  vertexStream_.Bind(glState_, layout, source.vertices, state_, {stageSets_, activeStages_, textureUnits_});
  const auto count = static_cast<GLsizei>(VerticesForPrimitives(source.type, source.primitives));
  if (const DrawSource::Indices& indices = source.indices; indices.indexed) {
    glState_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.object);
    gl.DrawRangeElementsBaseVertex(GlPrimitive(source.type), indices.low, indices.high, count, indices.type, indices.at,
                                   -static_cast<GLint>(indices.low));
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

VertexStream::Source Device9::StreamVertices(UINT firstVertex, UINT count) const {
  const BufferStorage& storage = state_.stream.buffer->Storage();
  const size_t offset = state_.stream.offset + static_cast<size_t>(firstVertex) * state_.stream.stride;
  return {storage.Data() + offset, storage.Object(), storage.VertexArray(), offset, state_.stream.stride, count};
}

HRESULT Device9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitives) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  const VertexBuffer9* buffer = state_.stream.buffer;
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || buffer == nullptr) return D3DERR_INVALIDCALL;
  if (!StreamHolds(startVertex, startVertex + needed - 1LL)) return D3DERR_INVALIDCALL;
  return Draw({type, primitives, StreamVertices(startVertex, needed), {}});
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
  const size_t indexOffset = startIndex * indexSize;
  DrawSource::Indices read{true, wide ? GLenum{GL_UNSIGNED_INT} : GLenum{GL_UNSIGNED_SHORT},
                           indices->Storage().Object()};
  read.at = read.object != 0 ? reinterpret_cast<const void*>(indexOffset) : indices->Storage().Data() + indexOffset;
  IndexRange(indices->Storage().Data() + indexOffset, wide, needed, &read.low, &read.high);
  // Every vertex an index reaches must lie inside the stream's buffer.
  const long long first = static_cast<long long>(baseVertex) + read.low;
  if (!StreamHolds(first, static_cast<long long>(baseVertex) + read.high)) return D3DERR_INVALIDCALL;
  return Draw({type, primitives, StreamVertices(static_cast<UINT>(first), read.high - read.low + 1), read});
}

// Drawing from memory leaves no stream (and, indexed, no index buffer) bound.
HRESULT Device9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* vertices, UINT stride) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || vertices == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  state_.stream = {};
  return Draw({type, primitives, {static_cast<const BYTE*>(vertices), 0, 0, 0, stride, needed}, {}});
}

HRESULT Device9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT primitives,
                                        const void* indices, D3DFORMAT indexFormat, const void* vertices, UINT stride) {
  const UINT needed = VerticesForPrimitives(type, primitives);
  const bool knownFormat = indexFormat == D3DFMT_INDEX16 || indexFormat == D3DFMT_INDEX32;
  if (needed == 0 || primitives > direct3d_->Caps().MaxPrimitiveCount || indices == nullptr || vertices == nullptr ||
      !knownFormat) {
    return D3DERR_INVALIDCALL;
  }
  const bool wide = indexFormat == D3DFMT_INDEX32;
  DrawSource::Indices read{true, wide ? GLenum{GL_UNSIGNED_INT} : GLenum{GL_UNSIGNED_SHORT}, 0, indices};
  IndexRange(static_cast<const BYTE*>(indices), wide, needed, &read.low, &read.high);
  // The caller promises its indices stay within [minIndex, minIndex + vertexCount).
  if (read.low < minIndex || read.high >= static_cast<unsigned long long>(minIndex) + vertexCount) {
    return D3DERR_INVALIDCALL;
  }
  state_.stream = {};
  state_.indices = nullptr;
  const BYTE* first = static_cast<const BYTE*>(vertices) + static_cast<size_t>(read.low) * stride;
  return Draw({type, primitives, {first, 0, 0, 0, stride, read.high - read.low + 1}, read});
}

}  // namespace d3d9
