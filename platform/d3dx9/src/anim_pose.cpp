// Splitting a matrix into scale, rotation and translation and putting it
// back together, in the row-vector convention (Scale * Rotation * Translation).
#include <cmath>

#include "anim_local.h"

namespace anim {
namespace {

// The rotation of a pure rotation matrix.
D3DXQUATERNION QuaternionFromRows(const D3DXMATRIX& r) {
  const float trace = r._11 + r._22 + r._33;
  D3DXQUATERNION q;
  // For a unit quaternion the trace is 4ww - 1, so this branch means w is above one half. The
  // others pick the largest of x, y and z, which keeps the divisor s away from zero. A half turn
  // about x has the diagonal 1, -1, -1: s is 4 and q is (1, 0, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(r._23 - r._32) / s, (r._31 - r._13) / s, (r._12 - r._21) / s, 0.25f * s};
  } else if (r._11 >= r._22 && r._11 >= r._33) {
    const float s = std::sqrt(1.0f + r._11 - r._22 - r._33) * 2.0f;
    q = {0.25f * s, (r._12 + r._21) / s, (r._13 + r._31) / s, (r._23 - r._32) / s};
  } else if (r._22 >= r._33) {
    const float s = std::sqrt(1.0f - r._11 + r._22 - r._33) * 2.0f;
    q = {(r._12 + r._21) / s, 0.25f * s, (r._23 + r._32) / s, (r._31 - r._13) / s};
  } else {
    const float s = std::sqrt(1.0f - r._11 - r._22 + r._33) * 2.0f;
    q = {(r._13 + r._31) / s, (r._23 + r._32) / s, 0.25f * s, (r._12 - r._21) / s};
  }
  D3DXQuaternionNormalize(&q, &q);
  return q;
}

float RowLength(const D3DXMATRIX& m, int row) {
  return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
}

}  // namespace

Pose DecomposeMatrix(const D3DXMATRIX& m) {
  Pose pose;
  float scale[3] = {RowLength(m, 0), RowLength(m, 1), RowLength(m, 2)};
  const D3DXVECTOR3 x(m._11, m._12, m._13), y(m._21, m._22, m._23), z(m._31, m._32, m._33);
  D3DXVECTOR3 cross;
  // A negative triple product means a mirror, which no rotation can express, so the x scale takes
  // the sign. A mirror in y thus comes back as a negative x scale plus a half turn about z, which
  // composes to the same matrix.
  if (D3DXVec3Dot(D3DXVec3Cross(&cross, &x, &y), &z) < 0) scale[0] = -scale[0];  // a mirror
  D3DXMATRIX rotation;
  D3DXMatrixIdentity(&rotation);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // A row of zero length has no direction left; zeros keep NaN out of the quaternion.
      rotation.m[row][column] = scale[row] != 0 ? m.m[row][column] / scale[row] : 0.0f;
    }
  }
  pose.scale = D3DXVECTOR3(scale[0], scale[1], scale[2]);
  pose.rotation = QuaternionFromRows(rotation);
  pose.translation = D3DXVECTOR3(m._41, m._42, m._43);
  return pose;
}

D3DXMATRIX ComposeMatrix(const Pose& pose) {
  D3DXMATRIX scale, rotation, translation;
  D3DXMatrixScaling(&scale, pose.scale.x, pose.scale.y, pose.scale.z);
  D3DXMatrixRotationQuaternion(&rotation, &pose.rotation);
  D3DXMatrixTranslation(&translation, pose.translation.x, pose.translation.y, pose.translation.z);
  D3DXMATRIX out;
  D3DXMatrixMultiply(&out, &scale, &rotation);
  // Using out as both source and target works because D3DXMatrixMultiply finishes the product
  // before it assigns.
  return *D3DXMatrixMultiply(&out, &out, &translation);
}

}  // namespace anim
