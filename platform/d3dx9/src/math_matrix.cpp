// The matrix record's arithmetic, products, transpose and inverse.
#include <cmath>

#include "d3dx9_math.h"

namespace {

// Performs 4x4 matrix arithmetic for row vectors, so Product(a, b) applies a first and b second.
// The operators and D3DXMatrixMultiply share the helpers here, which build their answer in a local
// matrix and return it by value. The transpose and the inverse likewise finish all elements before
// storing, so out may be the same matrix as an input. The D3DX functions return out so that calls
// can be nested; only the inverse returns null, to signal that there is no result.
D3DXMATRIX Product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      out.m[row][column] = a.m[row][0] * b.m[0][column] + a.m[row][1] * b.m[1][column] +
                           a.m[row][2] * b.m[2][column] + a.m[row][3] * b.m[3][column];
    }
  }
  return out;
}

// Applies op to every element pair of a and b.
template <class Op>
D3DXMATRIX ElementWise(const D3DXMATRIX& a, const D3DXMATRIX& b, Op op) {
  D3DXMATRIX out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.m[row][column] = op(a.m[row][column], b.m[row][column]);
  }
  return out;
}

}  // namespace

// Copies from _11 through _44 in one go, so the source must hold sixteen readable floats, row
// after row.
D3DXMATRIX::D3DXMATRIX(const float* sixteen) : D3DMATRIX{} { std::memcpy(&_11, sixteen, sizeof(D3DMATRIX)); }

D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : D3DMATRIX{} {
  _11 = m11, _12 = m12, _13 = m13, _14 = m14;
  _21 = m21, _22 = m22, _23 = m23, _24 = m24;
  _31 = m31, _32 = m32, _33 = m33, _34 = m34;
  _41 = m41, _42 = m42, _43 = m43, _44 = m44;
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const { return Product(*this, other); }

D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& other) const {
  return ElementWise(*this, other, [](float a, float b) { return a + b; });
}

D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& other) const {
  return ElementWise(*this, other, [](float a, float b) { return a - b; });
}

// All sixteen elements are scaled, the last row and column included. Doubling an affine transform
// therefore doubles w too, and D3DXVec3TransformCoord divides the factor out again.
D3DXMATRIX D3DXMATRIX::operator*(float s) const {
  D3DXMATRIX out = *this;
  for (auto& row : out.m) {
    for (float& element : row) element *= s;
  }
  return out;
}

// The product is complete before the assignment, so m *= m reads only old values. The other matrix
// goes on the right, which means its transform is applied after this one.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& other) { return *this = *this * other; }
D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& other) { return *this = *this + other; }
D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& other) { return *this = *this - other; }
D3DXMATRIX& D3DXMATRIX::operator*=(float s) { return *this = *this * s; }

bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The comparison is exact: results that differ by rounding are unequal, 0 equals -0, and a
      // matrix holding a NaN is not even equal to itself.
      if (m[row][column] != other.m[row][column]) return false;
    }
  }
  return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  *out = Product(*a, *b);
  return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
  // Writing straight into out would overwrite elements still to be read when out and m are the
  // same matrix.
  D3DXMATRIX transposed;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transposed.m[row][column] = m->m[column][row];
  }
  *out = transposed;
  return out;
}

// Inverse by cofactors, built from the 2x2 minors of the upper and lower
// row pairs so that each product is formed once.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
  const auto& a = m->m;
  // The s values are minors of rows 0 and 1 for the column pairs 01, 02, 03, 12, 13 and 23, in
  // that order.
  const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  // The c values come from rows 2 and 3 and are numbered so that s0 pairs with c5, s1 with c4 and
  // so on, each pair covering all four columns.
  const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  // Each s is multiplied by the c of the complementary columns. For a scaling by 2, 3 and 4, s0 is
  // 6, c5 is 4 and the rest vanish, giving 24; the first element of the inverse is then 3 * 4 / 24
  // = 0.5.
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // The determinant is stored before the test, so a caller can read it even when null comes back.
  if (determinant != nullptr) *determinant = det;
  // Only an exact zero, an infinity or a NaN is refused; a tiny determinant still goes through. On
  // refusal out keeps its old contents.
  if (det == 0.0f || !std::isfinite(det)) return nullptr;
  const float k = 1.0f / det;
  *out = D3DXMATRIX(
      (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k, (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k,
      (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k, (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k,
      (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k, (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k,
      (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k, (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k,
      (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k, (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k,
      (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k, (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k,
      (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k, (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k,
      (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k, (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k);
  return out;
}
