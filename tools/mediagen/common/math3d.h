// Small vector and matrix maths for building models, in the game's own
// conventions: left-handed, row vectors (v' = v * M), translation in row 4.
#pragma once

#include <array>

namespace mediagen {

constexpr float Pi = 3.14159265f;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Length(Vec3 a);
// The unit vector along a; (0, 1, 0) for a zero vector.
Vec3 Normalize(Vec3 a);
Vec3 Lerp(Vec3 a, Vec3 b, float t);

// Row-major 4x4: m[row][column].
struct Mat4 {
  std::array<std::array<float, 4>, 4> m{};
};

Mat4 Identity();
Mat4 Translation(Vec3 offset);
Mat4 Scaling(Vec3 scale);
Mat4 RotationX(float angle);
Mat4 RotationY(float angle);
Mat4 RotationZ(float angle);
// a applied first, then b.
Mat4 operator*(const Mat4& a, const Mat4& b);
Vec3 TransformPoint(Vec3 p, const Mat4& m);
// Directions: the upper 3x3 only.
Vec3 TransformDirection(Vec3 d, const Mat4& m);
// Inverse of a matrix made of scales, rotations and translations.
Mat4 InverseAffine(const Mat4& m);

// Quaternion stored as w, x, y, z; it stands for the same rotation as the
// row matrix of RotationQuaternion.
struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
};

// The rotation part of a matrix without scale, as a quaternion.
Quat QuatFromMatrix(const Mat4& rotation);

// A local pose: scale, then rotation, then translation.
struct Pose {
  Vec3 scale{1, 1, 1};
  Mat4 rotation = Identity();
  Vec3 position;
};

Mat4 PoseMatrix(const Pose& pose);
// Rotation by x, then y, then z (radians).
Mat4 EulerXYZ(float x, float y, float z);

}  // namespace mediagen
