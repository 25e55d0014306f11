// Vertex arrays for a draw, and the CPU vertex blending.
#include "vertex_stream.h"

#include <algorithm>
#include <cstring>

namespace d3d9 {

namespace {

// Points OpenGL's fixed-function arrays at the vertices of a draw. Bind first settles whether
// positions must be rewritten on the CPU, either because they are already transformed or because
// several world matrices blend them. Rewritten data goes to positions_ and normals_, and the other
// elements are read where they lie, in a buffer object or in memory. OpenGL keeps pointers into
// those two vectors, so they must stay unchanged until the draw is done.
struct Float3 {
  float x, y, z;
};

Float3 ReadFloat3(const BYTE* at) {
  Float3 value;
  // Copied bytewise, since a vertex stride need not leave the floats aligned.
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Row vector times matrix, as Direct3D transforms points.
Float3 TransformPoint(const Float3& p, const D3DMATRIX& m) {
  // The point's w is taken as 1, so the fourth row adds the translation. The fourth column is not
  // read and there is no divide.
  return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
          p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

// The inverse transpose of the upper 3x3, which carries normals; rows of `out` in row-vector form.
void NormalMatrix(const D3DMATRIX& m, float out[3][3]) {
  const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32, i = m._33;
  // Cofactors over the determinant are the inverse already transposed. Scaling x by 2 gives
  // cofactors 1, 2, 2 and determinant 2, so normals scale by 0.5, 1, 1.
  const float cofactor[3][3] = {{e * i - f * h, f * g - d * i, d * h - e * g},
                                {c * h - b * i, a * i - c * g, b * g - a * h},
                                {b * f - c * e, c * d - a * f, a * e - b * d}};
  const float determinant = a * cofactor[0][0] + b * cofactor[0][1] + c * cofactor[0][2];
  // A matrix that cannot be inverted yields zero normals instead of infinities.
  const float scale = determinant != 0.0f ? 1.0f / determinant : 0.0f;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) out[row][column] = cofactor[row][column] * scale;
  }
}

Float3 TransformNormal(const Float3& n, const float m[3][3]) {
  return {n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0], n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1],
          n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2]};
}

void Accumulate(Float3* sum, const Float3& value, float weight) {
  sum->x += value.x * weight;
  sum->y += value.y * weight;
  sum->z += value.z * weight;
}

void Store(std::vector<float>* out, UINT index, const Float3& value) {
  float* at = out->data() + 3 * index;
  at[0] = value.x;
  at[1] = value.y;
  at[2] = value.z;
}

}  // namespace

// Returns how many world matrices a vertex blends, or 0 when it needs no blending. The accepted
// blend values 1 to 3 equal their weight counts, so the result is at most 4, which the fixed
// arrays in BlendToWorld rely on.
UINT VertexStream::BlendMatrixCount(const VertexLayout& layout, const DeviceState& state) {
  const DWORD blend = state.renderStates[D3DRS_VERTEXBLEND];
  if (layout.pretransformed || blend == D3DVBF_DISABLE || blend == D3DVBF_0WEIGHTS || blend > D3DVBF_3WEIGHTS) {
    return 0;
  }
  // The packed indices take the place of one weight. DecodePosition sets that flag only along with
  // at least one weight, so this does not wrap. Three stored values with indices leave 2, and a
  // blend of 3 then uses 2 weights and 3 matrices.
  const UINT storedWeights = layout.blendWeights - (layout.lastBetaIndices ? 1 : 0);
  const UINT weights = std::min<UINT>(blend, storedWeights);
  return weights == 0 ? 0 : weights + 1;
}

void VertexStream::ConvertPretransformed(const BYTE* vertices, UINT stride, UINT count) {
  positions_.resize(4 * static_cast<size_t>(count));
  for (UINT index = 0; index < count; ++index) {
    float xyzrhw[4];
    std::memcpy(xyzrhw, vertices + static_cast<size_t>(index) * stride, sizeof xyzrhw);
    // The fourth value is 1/w. Multiplying by w undoes the divide OpenGL will make, while w stays
    // available for perspective-correct interpolation: x 100 with 0.5 becomes 200 with w 2, and
    // ends at 100 again. Zero has no inverse, so w falls back to 1.
    const float w = xyzrhw[3] != 0.0f ? 1.0f / xyzrhw[3] : 1.0f;
    float* out = positions_.data() + 4 * static_cast<size_t>(index);
    out[0] = xyzrhw[0] * w;
    out[1] = xyzrhw[1] * w;
    out[2] = xyzrhw[2] * w;
    out[3] = w;
  }
}

// With n weights stored, vertex = sum of w_i (v W_i) over i < n, plus (1 - sum w_i) (v W_n).
void VertexStream::BlendToWorld(const VertexLayout& layout, const BYTE* vertices, UINT stride, UINT count,
                                const DeviceState& state, UINT matrices) {
  float normalMatrices[4][3][3];
  // Computed once per draw, not per vertex.
  for (UINT m = 0; m < matrices; ++m) NormalMatrix(state.transforms[kWorldSlot + m], normalMatrices[m]);
  positions_.resize(3 * static_cast<size_t>(count));
  normals_.resize(layout.normal >= 0 ? 3 * static_cast<size_t>(count) : 0);
  for (UINT index = 0; index < count; ++index) {
    const BYTE* vertex = vertices + static_cast<size_t>(index) * stride;
    float weights[4];
    // The weights follow the 12 bytes of x, y, z. One fewer is stored than there are matrices.
    std::memcpy(weights, vertex + 12, 4 * (matrices - 1));
    float last = 1.0f;
    for (UINT m = 0; m + 1 < matrices; ++m) last -= weights[m];
    // The last matrix gets the remainder: 0.5 and 0.25 leave 0.25.
    weights[matrices - 1] = last;
    const Float3 position = ReadFloat3(vertex);
    Float3 blended{0, 0, 0};
    for (UINT m = 0; m < matrices; ++m)
      Accumulate(&blended, TransformPoint(position, state.transforms[kWorldSlot + m]), weights[m]);
    Store(&positions_, index, blended);
    if (layout.normal < 0) continue;
    const Float3 normal = ReadFloat3(vertex + layout.normal);
    Float3 blendedNormal{0, 0, 0};
    for (UINT m = 0; m < matrices; ++m)
      Accumulate(&blendedNormal, TransformNormal(normal, normalMatrices[m]), weights[m]);
    // The sum is stored at whatever length it has; it is not normalised here.
    Store(&normals_, index, blendedNormal);
  }
}

const void* VertexStream::Source::Element(int elementOffset) const {
  // With a buffer object bound, OpenGL takes the pointer as a byte offset into it: a stream offset
  // of 64 and an element at 12 give 76. Plain memory must already point at the first vertex, as
  // the offset is not added there.
  if (object != 0) return reinterpret_cast<const void*>(offset + static_cast<size_t>(elementOffset));
  return memory + elementOffset;
}

void VertexStream::Bind(GlStateCache& gl, const VertexLayout& layout, const Source& source, const DeviceState& state,
                        const StageSets& stageSets) {
  const auto glStride = static_cast<GLsizei>(source.stride);
  const UINT matrices = BlendMatrixCount(layout, state);
  // Positions rewritten on the CPU come from memory; every other element from
  // where the vertices lie. Memory is read through the default vertex array object only.
  const bool rewritten = layout.pretransformed || matrices > 0;
  gl.BindVertexArray(rewritten ? 0 : source.vertexArray);
  gl.EnableArray(GL_VERTEX_ARRAY, true);
  // A pointer call captures the buffer bound at that moment, so rewritten positions need 0 here,
  // and the source's buffer is bound again below for the other elements.
  gl.BindBuffer(GL_ARRAY_BUFFER, rewritten ? 0 : source.object);
  if (layout.pretransformed) {
    // Both rewriting paths read source.memory, so it must be set even when the vertices also lie
    // in a buffer object.
    ConvertPretransformed(source.memory, source.stride, source.count);
    gl.VertexPointer(4, 0, positions_.data());
  } else if (matrices > 0) {
    BlendToWorld(layout, source.memory, source.stride, source.count, state, matrices);
    gl.VertexPointer(3, 0, positions_.data());
    // Blended normals are set while no buffer is bound; the later normal branch leaves them alone.
    if (layout.normal >= 0) gl.NormalPointer(0, normals_.data());
  } else {
    gl.VertexPointer(3, glStride, source.Element(0));
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, source.object);
  const bool normals = layout.normal >= 0 && !layout.pretransformed;
  gl.EnableArray(GL_NORMAL_ARRAY, normals);
  if (!normals) {
    // Direct3D lights a vertex without a normal as facing nowhere: no diffuse or specular.
    gl.Normal(0.0f, 0.0f, 0.0f);
  } else if (matrices == 0) {
    gl.NormalPointer(glStride, source.Element(layout.normal));
  }
  gl.EnableArray(GL_COLOR_ARRAY, layout.diffuse >= 0);
  if (layout.diffuse >= 0) {
    gl.ColorPointer(glStride, source.Element(layout.diffuse));
  } else {
    // Without a diffuse element the vertices count as opaque white.
    gl.Color({1.0f, 1.0f, 1.0f, 1.0f});
  }
  gl.EnableArray(GL_SECONDARY_COLOR_ARRAY, layout.specular >= 0);
  if (layout.specular >= 0) gl.SecondaryColorPointer(glStride, source.Element(layout.specular));
  BindTextureSets(gl, layout, source, stageSets);
}

void VertexStream::BindTextureSets(GlStateCache& gl, const VertexLayout& layout, const Source& source,
                                   const StageSets& stageSets) {
  for (UINT unit = 0; unit < stageSets.units; ++unit) {
    // Units past the stages get a set number no layout can reach, as DecodeFvf allows at most
    // kMaxTextureSets sets. Their arrays are switched off, so none left on by an earlier draw is
    // read.
    const UINT set = unit < stageSets.stages ? stageSets.sets[unit] : kMaxTextureSets;
    const bool read = set < layout.textureSets;
    gl.EnableTexCoordArray(unit, read);
    if (read) {
      gl.TexCoordPointer(unit, static_cast<GLint>(layout.textureSize[set]), static_cast<GLsizei>(source.stride),
                         source.Element(layout.textureOffset[set]));
    } else if (unit < stageSets.stages) {
      // A stage that names a set the vertex lacks reads constant zero coordinates, with q at 1 so
      // that the divide by it is harmless.
      gl.MultiTexCoord(unit, {0.0f, 0.0f, 0.0f, 1.0f});
    }
  }
}

}  // namespace d3d9
