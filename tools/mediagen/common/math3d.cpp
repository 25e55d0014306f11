// Vector and matrix maths for the model builders.
#include "tools/mediagen/common/math3d.h"

#include <cmath>

namespace mediagen {

// Products read from left to right in the order they apply, and PoseMatrix and EulerXYZ are built
// on that. The three axis rotations share PlaneRotation, whose signs QuatFromMatrix relies on when
// it reads a rotation back, so the two must change together. TransformPoint adds the translation
// row and TransformDirection leaves it out; InverseAffine uses the latter to work out its own
// translation. The functions keep no state and return new values.
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

Vec3 Normalize(Vec3 a) {
  const float length = Length(a);
  // Very short vectors also get the fixed direction, which avoids dividing by a length near zero.
  return length > 1e-8f ? a * (1.0f / length) : Vec3{0, 1, 0};
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Mat4 Identity() {
  Mat4 out;
  for (int i = 0; i < 4; ++i) out.m[i][i] = 1;
  return out;
}

Mat4 Translation(Vec3 offset) {
  Mat4 out = Identity();
  out.m[3] = {offset.x, offset.y, offset.z, 1};
  return out;
}

Mat4 Scaling(Vec3 scale) {
  Mat4 out = Identity();
  out.m[0][0] = scale.x;
  out.m[1][1] = scale.y;
  out.m[2][2] = scale.z;
  return out;
}

namespace {

// A turn by angle that carries axis `from` toward axis `to`, leaving the third axis alone.
Mat4 PlaneRotation(int from, int to, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Mat4 out = Identity();
  // Row `from` is where that axis ends up: RotationZ(Pi / 2) makes row 0 (0, 1, 0), so x turns
  // into y.
  out.m[from][from] = c;
  out.m[from][to] = s;
  out.m[to][from] = -s;
  out.m[to][to] = c;
  return out;
}

}  // namespace

Mat4 RotationX(float angle) { return PlaneRotation(1, 2, angle); }
// The pair is (2, 0), not (0, 2), to keep the cycle x to y to z to x; swapping it would reverse
// the angle's sense.
Mat4 RotationY(float angle) { return PlaneRotation(2, 0, angle); }
Mat4 RotationZ(float angle) { return PlaneRotation(0, 1, angle); }

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
      out.m[r][c] = sum;
    }
  }
  return out;
}

// The fourth column is ignored and nothing is divided by w, so this suits affine matrices but not
// projections.
Vec3 TransformPoint(Vec3 p, const Mat4& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

Vec3 TransformDirection(Vec3 d, const Mat4& m) {
  return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0], d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
          d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

Mat4 InverseAffine(const Mat4& m) {
  // Invert the 3x3 by its adjugate, then carry the translation through it.
  const auto& a = m.m;
  const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                    a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                    a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  // The scale must be non-zero on all three axes, or det is 0. Scaling by (2, 4, 5) gives det = 40
  // and m[0][0] = 20 / 40 = 0.5.
  const float f = 1.0f / det;
  Mat4 out = Identity();
  out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * f;
  out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * f;
  out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * f;
  out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * f;
  out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * f;
  out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * f;
  out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * f;
  out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * f;
  out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * f;
  // Undoing p * A + t means (p - t) * A inverse, so the new offset is -t through the inverted 3x3.
  // Scale 2 followed by a shift of 6 inverts to a shift of -3.
  const Vec3 t = TransformDirection({a[3][0], a[3][1], a[3][2]}, out);
  out.m[3] = {-t.x, -t.y, -t.z, 1};
  return out;
}

Quat QuatFromMatrix(const Mat4& r) {
  const auto& m = r.m;
  const float trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  // Each branch makes s four times the component it solves first, chosen large enough to divide
  // by. A quarter turn about z has trace 1, so s = 2.83 and w = z = 0.707. A half turn about x has
  // trace -1 and takes the next branch: s = 4, x = 1, w = 0.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {0.25f * s, (m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
    q = {(m[1][2] - m[2][1]) / s, 0.25f * s, (m[0][1] + m[1][0]) / s, (m[2][0] + m[0][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
    q = {(m[2][0] - m[0][2]) / s, (m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s};
  } else {
    const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
    q = {(m[0][1] - m[1][0]) / s, (m[2][0] + m[0][2]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s};
  }
  // One sign for every key, so neighbouring keys never sit on opposite hemispheres by accident.
  if (q.w < 0) q = {-q.w, -q.x, -q.y, -q.z};
  return q;
}

// Position comes last and is neither scaled nor turned. With scale 2, a quarter turn about z and
// position (0, 0, 5), the point (1, 0, 0) lands on (0, 2, 5).
Mat4 PoseMatrix(const Pose& pose) { return Scaling(pose.scale) * pose.rotation * Translation(pose.position); }

Mat4 EulerXYZ(float x, float y, float z) { return RotationX(x) * RotationY(y) * RotationZ(z); }

}  // namespace mediagen
