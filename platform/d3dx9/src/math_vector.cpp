// Vector products, lengths and transforms by a matrix.
#include <cmath>

#include "d3dx9_math.h"

namespace {

// (v, w) * m, the four components of the row-vector product.
D3DXVECTOR4 TransformRow(const D3DXVECTOR3& v, float w, const D3DXMATRIX& m) {
  return {v.x * m._11 + v.y * m._21 + v.z * m._31 + w * m._41,
          v.x * m._12 + v.y * m._22 + v.z * m._32 + w * m._42,
          v.x * m._13 + v.y * m._23 + v.z * m._33 + w * m._43,
          v.x * m._14 + v.y * m._24 + v.z * m._34 + w * m._44};
}

}  // namespace

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3Dot(v, v)); }

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  *out = D3DXVECTOR3(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  const float length = D3DXVec3Length(v);
  *out = length > 0.0f ? *v / length : D3DXVECTOR3();
  return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  *out = TransformRow(*v, 1.0f, *m);
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const D3DXVECTOR4 row = TransformRow(*v, 1.0f, *m);
  // A point on the eye plane has no projection; leave it undivided rather than infinite.
  const float w = row.w != 0.0f ? row.w : 1.0f;
  *out = D3DXVECTOR3(row.x / w, row.y / w, row.z / w);
  return out;
}

D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  const D3DXVECTOR4 row = TransformRow(*v, 0.0f, *m);
  *out = D3DXVECTOR3(row.x, row.y, row.z);
  return out;
}
