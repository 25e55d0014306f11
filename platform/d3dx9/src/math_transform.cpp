// Matrices that build transforms: translation, scaling, rotations, the
// left-handed view and the projections.
#include <cmath>

#include "d3dx9_math.h"

// Builds transform matrices for row vectors, so a translation sits in the last row and a product
// applies its factors from left to right. Each function overwrites all sixteen elements and
// returns out, which lets calls be nested. Angles are in radians, as they go straight to the
// standard trigonometric functions. Ranges are not checked: aspect, width, height and zFar - zNear
// are divisors and must not be zero.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
  return out;
}

// Each rotation turns by angle clockwise when looking from the positive
// axis towards the origin, as a left-handed space does.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll) {
  // The leftmost factor acts first: roll about z, then pitch about x, then yaw about y. Rotations
  // do not commute, so the order is part of the result.
  D3DXMATRIX rollZ, pitchX, yawY;
  D3DXMatrixRotationZ(&rollZ, roll);
  D3DXMatrixRotationX(&pitchX, pitch);
  D3DXMatrixRotationY(&yawY, yaw);
  *out = rollZ * pitchX * yawY;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
  // The formula holds only for a unit quaternion. For a quarter turn about z, z and w are about
  // 0.707, so zz and wz are 0.5 and the first row becomes (0, 1, 0), as in D3DXMatrixRotationZ.
  const float xx = q->x * q->x, yy = q->y * q->y, zz = q->z * q->z;
  const float xy = q->x * q->y, xz = q->x * q->z, yz = q->y * q->z;
  const float wx = q->w * q->x, wy = q->w * q->y, wz = q->w * q->z;
  *out = D3DXMATRIX(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0,  //
                    2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0,  //
                    2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0,  //
                    0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  D3DXVECTOR3 forward = *at - *eye;
  D3DXVec3Normalize(&forward, &forward);
  D3DXVECTOR3 right;
  // The up vector need not be unit length or perpendicular to the view, but if it is parallel to
  // forward the cross product is zero and the view collapses.
  D3DXVec3Normalize(&right, D3DXVec3Cross(&right, up, &forward));
  D3DXVECTOR3 upward;
  // Both inputs are perpendicular unit vectors, so this needs no normalising.
  D3DXVec3Cross(&upward, &forward, &right);
  // The view's axes are the columns; the last row moves the eye to the origin.
  *out = D3DXMATRIX(right.x, upward.x, forward.x, 0,  //
                    right.y, upward.y, forward.y, 0,  //
                    right.z, upward.z, forward.z, 0,  //
                    -D3DXVec3Dot(&right, eye), -D3DXVec3Dot(&upward, eye), -D3DXVec3Dot(&forward, eye), 1);
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY * 0.5f);
  const float xScale = yScale / aspect;
  // Depth runs from 0 at zNear to 1 at zFar after the division by w, which receives the view z.
  // With planes at 1 and 101 the scale is 1.01, and z = 101 gives (102.01 - 1.01) / 101 = 1.
  const float depthScale = zFar / (zFar - zNear);
  *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depthScale, 1, 0, 0, -zNear * depthScale, 0);
  return out;
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar) {
  // Here w stays 1 and depth is linear: with planes at 1 and 5 the scale is 0.25, and z = 5 gives
  // 1.25 - 0.25 = 1.
  const float depthScale = 1.0f / (zFar - zNear);
  *out = D3DXMATRIX(2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, depthScale, 0, 0, 0, -zNear * depthScale, 1);
  return out;
}
