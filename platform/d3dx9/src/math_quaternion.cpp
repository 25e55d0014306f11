// Quaternion normalisation and spherical interpolation.
#include <cmath>

#include "d3dx9_math.h"

namespace {

float Dot(const D3DXQUATERNION& a, const D3DXQUATERNION& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

D3DXQUATERNION Scaled(const D3DXQUATERNION& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

D3DXQUATERNION Blend(const D3DXQUATERNION& a, float wa, const D3DXQUATERNION& b, float wb) {
  const D3DXQUATERNION sa = Scaled(a, wa);
  const D3DXQUATERNION sb = Scaled(b, wb);
  return {sa.x + sb.x, sa.y + sb.y, sa.z + sb.z, sa.w + sb.w};
}

}  // namespace

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
  const float length = std::sqrt(Dot(*q, *q));
  *out = length > 0.0f ? Scaled(*q, 1.0f / length) : D3DXQUATERNION(0, 0, 0, 0);
  return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b,
                                    float t) {
  float cosine = Dot(*a, *b);
  // q and -q are the same rotation; turn b round so the path is the short one.
  const float sign = cosine < 0.0f ? -1.0f : 1.0f;
  cosine *= sign;
  float weightA = 1.0f - t;
  float weightB = t;
  // Nearly equal rotations divide by a vanishing sine; a straight blend is exact enough there.
  if (cosine < 0.9999f) {
    const float angle = std::acos(cosine);
    const float inverseSine = 1.0f / std::sin(angle);
    weightA = std::sin((1.0f - t) * angle) * inverseSine;
    weightB = std::sin(t * angle) * inverseSine;
  }
  *out = Blend(*a, weightA, *b, weightB * sign);
  return out;
}
