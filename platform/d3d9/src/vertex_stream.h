// Points OpenGL's vertex arrays at a draw's vertices. Elements are read in place
// (from the buffer object when there is one, else from memory);
// positions are rewritten first for pre-transformed vertices (as
// homogeneous points, so that textures stay perspective-correct) and for
// blended vertices (into world space, with their normals).
#pragma once

#include <vector>

#include "device_state.h"
#include "gl_state_cache.h"
#include "vertex_format.h"

namespace d3d9 {

class VertexStream {
 public:
  // Vertex-blend matrices in use: 0 when WORLD alone transforms the vertices.
  static UINT BlendMatrixCount(const VertexLayout& layout, const DeviceState& state);

  // The texture sets the stages read: `sets[s]` for the `stages` active
  // stages; the arrays of the other units up to `units` are switched off.
  struct StageSets {
    const UINT* sets;
    UINT stages;
    UINT units;
  };

  // `count` vertices `stride` bytes apart: in memory at `memory`, and, when
  // `object` is not 0, at `offset` in that buffer object, which draws read
  // through the arrays of `vertexArray`.
  struct Source {
    const BYTE* memory;
    GLuint object;
    GLuint vertexArray;
    size_t offset;
    UINT stride;
    UINT count;
    // Where OpenGL finds the element `offset` bytes into the first vertex.
    const void* Element(int elementOffset) const;
  };

  // Binds the vertices. Arrays stay bound after the draw; the next draw
  // points them elsewhere or switches them off.
  void Bind(GlStateCache& gl, const VertexLayout& layout, const Source& source, const DeviceState& state,
            const StageSets& stageSets);

 private:
  void ConvertPretransformed(const BYTE* vertices, UINT stride, UINT count);
  void BlendToWorld(const VertexLayout& layout, const BYTE* vertices, UINT stride, UINT count, const DeviceState& state,
                    UINT matrices);
  static void BindTextureSets(GlStateCache& gl, const VertexLayout& layout, const Source& source,
                              const StageSets& stageSets);

  std::vector<float> positions_;
  std::vector<float> normals_;
};

}  // namespace d3d9
