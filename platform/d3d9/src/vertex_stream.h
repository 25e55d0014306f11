// Hands vertices to OpenGL's client arrays. Elements are read in place;
// positions are rewritten first for pre-transformed vertices (as
// homogeneous points, so that textures stay perspective-correct) and for
// blended vertices (into world space, with their normals).
#pragma once

#include <vector>

#include "device_state.h"
#include "vertex_format.h"

namespace d3d9 {

class VertexStream {
 public:
  // Vertex-blend matrices in use: 0 when WORLD alone transforms the vertices.
  static UINT BlendMatrixCount(const VertexLayout& layout, const DeviceState& state);

  // Binds `count` vertices `stride` bytes apart; `stageSets[s]` is the
  // texture set stage s reads, for the `stages` active stages.
  void Bind(const VertexLayout& layout, const BYTE* vertices, UINT stride, UINT count, const DeviceState& state,
            const UINT* stageSets, UINT stages);
  void Unbind(UINT stages);

 private:
  void ConvertPretransformed(const BYTE* vertices, UINT stride, UINT count);
  void BlendToWorld(const VertexLayout& layout, const BYTE* vertices, UINT stride, UINT count, const DeviceState& state,
                    UINT matrices);
  void BindTextureSets(const VertexLayout& layout, const BYTE* vertices, UINT stride, const UINT* stageSets,
                       UINT stages);

  std::vector<float> positions_;
  std::vector<float> normals_;
};

}  // namespace d3d9
