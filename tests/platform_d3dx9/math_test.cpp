// Vector, matrix and quaternion math against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include <d3dx9_math.h>

namespace {

// Runs the D3DX math functions and operators on small inputs whose answers can be worked out on
// paper. Exact comparison is used where the floats come out exactly, and the ExpectNear overloads
// where rounding is expected. TransformPoint carries points through a matrix, so many tests check
// what a matrix does rather than its elements. Points are row vectors throughout: translation sits
// in the fourth row, and the left factor of a product acts first. The tests share no state.
constexpr float kTolerance = 1e-5f;

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = kTolerance) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance) << "row " << row << " column " << column;
    }
  }
}

// Compares component by component, so a quaternion and its negation count as different even though
// they describe the same turn.
void ExpectNear(const D3DXQUATERNION& actual, const D3DXQUATERNION& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
  EXPECT_NEAR(actual.w, expected.w, kTolerance);
}

D3DXMATRIX Identity() {
  D3DXMATRIX identity;
  return *D3DXMatrixIdentity(&identity);
}

D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& point, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  return *D3DXVec3TransformCoord(&out, &point, &m);
}

// An invertible matrix that is not symmetric, so a transposed or mixed-up element changes the
// result.
D3DXMATRIX Sample() {
  return D3DXMATRIX(2, 0, 1, 0,  //
                    1, 3, 0, 0,  //
                    0, 1, 4, 0,  //
                    5, -2, 7, 1);
}

TEST(Vector3, OperatorsWorkComponentWise) {
  const D3DXVECTOR3 a(1, 2, 3);
  const D3DXVECTOR3 b(4, -5, 6);
  EXPECT_EQ(a + b, D3DXVECTOR3(5, -3, 9));
  EXPECT_EQ(a - b, D3DXVECTOR3(-3, 7, -3));
  EXPECT_EQ(a * 2.0f, D3DXVECTOR3(2, 4, 6));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_EQ(b / 2.0f, D3DXVECTOR3(2, -2.5f, 3));
  EXPECT_EQ(-a, D3DXVECTOR3(-1, -2, -3));
  // Adding b, removing a, then multiplying and dividing by 3 must end at b. The values are small
  // whole numbers, so each step is exact in float.
  D3DXVECTOR3 c = a;
  c += b;
  c -= a;
  c *= 3.0f;
  c /= 3.0f;
  EXPECT_EQ(c, b);
  EXPECT_NE(a, b);
  // Goes through the plain Direct3D struct and back, which needs both conversions to keep the
  // components.
  const D3DVECTOR plain = a;
  EXPECT_EQ(D3DXVECTOR3(plain), a);
}

TEST(Vector3, DotCrossAndLength) {
  const D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0), v(3, 4, 12);
  D3DXVECTOR3 cross;
  EXPECT_EQ(*D3DXVec3Cross(&cross, &x, &y), D3DXVECTOR3(0, 0, 1));
  // Swapping the operands flips the sign. The pointer comparison checks that the function returns
  // its output argument, which lets calls be nested.
  EXPECT_EQ(D3DXVec3Cross(&cross, &y, &x), &cross);
  EXPECT_EQ(cross, D3DXVECTOR3(0, 0, -1));
  // 9 + 16 + 144 = 169, whose root is 13.
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&v, &v), 169.0f);
  EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 13.0f);
}

TEST(Vector3, NormalizeGivesUnitLengthAndKeepsZero) {
  D3DXVECTOR3 v(0, -2, -2);
  // Input and output are the same vector, so the length has to be worked out before any component
  // is overwritten. Here it is sqrt(8), and -2 / 2.8284 = -0.7071.
  EXPECT_EQ(D3DXVec3Normalize(&v, &v), &v);
  ExpectNear(v, D3DXVECTOR3(0, -0.70710678f, -0.70710678f));
  D3DXVECTOR3 zero;
  // A zero vector has no direction. Dividing by its length would give NaN, so the function has to
  // return zero instead.
  D3DXVec3Normalize(&zero, &zero);
  EXPECT_EQ(zero, D3DXVECTOR3(0, 0, 0));
}

TEST(Vector3, TransformsUseTheFourthRowAndDivideByW) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, 10, 20, 30);
  m._44 = 2.0f;  // a homogeneous scale, undone by the divide
  const D3DXVECTOR3 v(1, 2, 3);
  D3DXVECTOR4 full;
  D3DXVec3Transform(&full, &v, &m);
  // The point's w counts as 1, so x = 1 + 10 = 11 and w = 1 * 2 = 2.
  EXPECT_EQ(full, D3DXVECTOR4(11, 22, 33, 2));
  // TransformCoord divides by that w: 11 / 2 = 5.5.
  ExpectNear(TransformPoint(v, m), D3DXVECTOR3(5.5f, 11, 16.5f));
  D3DXVECTOR3 normal;
  D3DXVec3TransformNormal(&normal, &v, &m);
  // Normals are transformed with w as 0 and without the divide, so neither the translation nor the
  // changed _44 has an effect.
  EXPECT_EQ(normal, v);
}

TEST(Matrix, ConstructionAndIndexing) {
  const float values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const D3DXMATRIX m(values);
  EXPECT_EQ(m, D3DXMATRIX(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
  // The call operator counts from zero, so row 1, column 2 is element 1 * 4 + 2 = 6, which holds
  // 7. The named members count from one, so _43 is element 14, which holds 15.
  EXPECT_EQ(m(1, 2), 7.0f);
  EXPECT_EQ(m._43, 15.0f);
  EXPECT_EQ(static_cast<const float*>(m)[5], 6.0f);
  EXPECT_EQ(D3DXMATRIX(), D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(m + m, m * 2.0f);
  EXPECT_EQ(m - m, D3DXMATRIX());
}

TEST(Matrix, MultiplyAppliesTheLeftOperandFirstAndMayOverwriteAnInput) {
  D3DXMATRIX scale, move;
  D3DXMatrixScaling(&scale, 2, 3, 4);
  D3DXMatrixTranslation(&move, 1, 1, 1);
  D3DXMATRIX product;
  EXPECT_EQ(D3DXMatrixMultiply(&product, &scale, &move), &product);
  // Scaling first gives (2, 3, 4) and moving gives (3, 4, 5). The other order would give (4, 6,
  // 8).
  ExpectNear(TransformPoint(D3DXVECTOR3(1, 1, 1), product), D3DXVECTOR3(3, 4, 5));
  EXPECT_EQ(product, scale * move);
  // The output is also the left input, so the result is only right if elements are not overwritten
  // while still needed.
  D3DXMatrixMultiply(&scale, &scale, &move);
  EXPECT_EQ(scale, product);
  D3DXMATRIX sample = Sample();
  sample *= Identity();
  EXPECT_EQ(sample, Sample());
}

TEST(Matrix, ScalingByZeroCollapsesToAPoint) {
  D3DXMATRIX flat;
  D3DXMatrixScaling(&flat, 0, 0, 0);
  // Scaling leaves _44 at 1, so w stays 1 and the divide is well defined.
  EXPECT_EQ(TransformPoint(D3DXVECTOR3(5, 6, 7), flat), D3DXVECTOR3(0, 0, 0));
}

TEST(Matrix, TransposeSwapsRowsAndColumns) {
  D3DXMATRIX m = Sample();
  D3DXMatrixTranspose(&m, &m);
  // Each value comes from across the diagonal: _14 now holds the old _41, the x translation of 5.
  // The transpose runs in place, so pairs must be swapped and not just copied.
  EXPECT_EQ(m._14, 5.0f);
  EXPECT_EQ(m._41, 0.0f);
  EXPECT_EQ(m._31, 1.0f);
}

TEST(Matrix, InverseUndoesTheMatrixAndRefusesSingularOnes) {
  const D3DXMATRIX m = Sample();
  D3DXMATRIX inverse;
  float determinant = 0.0f;
  ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &m), &inverse);
  EXPECT_FLOAT_EQ(determinant, 25.0f);  // 2*(12-0) - 0 + 1*(1-0)
  // Checked on both sides, since matrix multiplication depends on order.
  ExpectNear(m * inverse, Identity());
  ExpectNear(inverse * m, Identity());

  D3DXMATRIX singular;
  // A zero y scale makes the determinant 0. The function then returns null and leaves the output
  // as it was, and it accepts a null determinant pointer.
  D3DXMatrixScaling(&singular, 1, 0, 1);
  D3DXMATRIX untouched = Sample();
  EXPECT_EQ(D3DXMatrixInverse(&untouched, nullptr, &singular), nullptr);
  EXPECT_EQ(untouched, Sample());
}

// A row vector turned by each axis rotation through a quarter turn.
struct AxisCase {
  const char* name;
  // Matches the signature shared by the three axis rotation functions, so one loop can run them
  // all.
  D3DXMATRIX* (*rotate)(D3DXMATRIX*, float);
  D3DXVECTOR3 from;
  D3DXVECTOR3 to;
};

TEST(Matrix, AxisRotationsTurnAQuarterInTheLeftHandedSense) {
  // Positive angles turn y to z, z to x and x to y. The second y case, x to -z, checks the other
  // sine term of that matrix.
  const AxisCase cases[] = {
      {"x", D3DXMatrixRotationX, {0, 1, 0}, {0, 0, 1}},
      {"y", D3DXMatrixRotationY, {0, 0, 1}, {1, 0, 0}},
      {"y", D3DXMatrixRotationY, {1, 0, 0}, {0, 0, -1}},
      {"z", D3DXMatrixRotationZ, {1, 0, 0}, {0, 1, 0}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    c.rotate(&m, D3DX_PI / 2);
    ExpectNear(TransformPoint(c.from, m), c.to);
  }
}

TEST(Matrix, RotationYFollowsTheGamesFacingFormula) {
  const float yaw = 0.6f;
  D3DXMATRIX m;
  D3DXMatrixRotationY(&m, yaw);
  const D3DXVECTOR3 v(2, 3, 5);
  // The row vector (x, y, z) becomes (x cos + z sin, y, -x sin + z cos). Unequal x and z keep a
  // swapped sign or term from going unnoticed.
  ExpectNear(TransformPoint(v, m), D3DXVECTOR3(2 * std::cos(yaw) + 5 * std::sin(yaw), 3,
                                                -2 * std::sin(yaw) + 5 * std::cos(yaw)));
}

TEST(Matrix, YawPitchRollTurnsByRollThenPitchThenYaw) {
  D3DXMATRIX m;
  // With three equal angles only the order of the turns is tested, not which argument is which.
  D3DXMatrixRotationYawPitchRoll(&m, D3DX_PI / 2, D3DX_PI / 2, D3DX_PI / 2);
  // +x: roll takes it to +y, pitch to +z, yaw back to +x.
  ExpectNear(TransformPoint(D3DXVECTOR3(1, 0, 0), m), D3DXVECTOR3(1, 0, 0));
  // +z: roll keeps it, pitch takes it to -y, yaw keeps it.
  ExpectNear(TransformPoint(D3DXVECTOR3(0, 0, 1), m), D3DXVECTOR3(0, -1, 0));

  D3DXMATRIX roll, pitch, yaw;
  D3DXMatrixRotationZ(&roll, 0.3f);
  D3DXMatrixRotationX(&pitch, -1.1f);
  D3DXMatrixRotationY(&yaw, 2.5f);
  // Three different angles now tell the arguments apart. They are passed as yaw, pitch, roll,
  // while the product applies roll first.
  D3DXMatrixRotationYawPitchRoll(&m, 2.5f, -1.1f, 0.3f);
  ExpectNear(m, roll * pitch * yaw);
}

TEST(Matrix, RotationQuaternionMatchesTheAxisRotation) {
  // The quaternion stores half the turn, so 0.35 here matches an axis rotation of 0.7.
  const float half = 0.35f;
  const D3DXQUATERNION aboutZ(0, 0, std::sin(half), std::cos(half));
  D3DXMATRIX fromQuaternion, expected;
  D3DXMatrixRotationQuaternion(&fromQuaternion, &aboutZ);
  ExpectNear(fromQuaternion, *D3DXMatrixRotationZ(&expected, 2 * half));
  const D3DXQUATERNION aboutX(std::sin(half), 0, 0, std::cos(half));
  D3DXMatrixRotationQuaternion(&fromQuaternion, &aboutX);
  ExpectNear(fromQuaternion, *D3DXMatrixRotationX(&expected, 2 * half));
}

// The overlay camera looks straight down: screen right is world -x, screen
// down is world +z, and the eye sits 43.4558 units above the origin.
TEST(Camera, LookAtStraightDown) {
  // The view runs along -y, so the usual up of +y would be parallel to it and the cross product
  // for the right axis would be zero. World -z is used as up instead.
  const D3DXVECTOR3 eye(0, 43.4558f, 0), at(0, -7.452f, 0), up(0, 0, -1);
  D3DXMATRIX view;
  EXPECT_EQ(D3DXMatrixLookAtLH(&view, &eye, &at, &up), &view);
  ExpectNear(view, D3DXMATRIX(-1, 0, 0, 0,  //
                              0, 0, -1, 0,  //
                              0, -1, 0, 0,  //
                              0, 0, 43.4558f, 1));
  // A point on the ground at x 1, z 2 lands at -1 across and -2 up, at a depth equal to the eye
  // height.
  ExpectNear(TransformPoint(D3DXVECTOR3(1, 0, 2), view), D3DXVECTOR3(-1, -2, 43.4558f));
}

TEST(Camera, PerspectiveUsesAVerticalFieldOfViewAndDepthZeroToOne) {
  D3DXMATRIX projection;
  const float nearZ = 1.0f, farZ = 1000.0f;
  // Aspect 2 makes the x scale half the y scale. Multiplying by the last column puts view z into
  // w, so the divide shrinks things with distance: 18 * 2.41421 / 43.4558 = 1.
  D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 2.0f, nearZ, farZ);
  const float yScale = 2.41421356f;  // 1 / tan(pi / 8)
  ExpectNear(projection, D3DXMATRIX(yScale / 2, 0, 0, 0,  //
                                    0, yScale, 0, 0,      //
                                    0, 0, farZ / (farZ - nearZ), 1,
                                    0, 0, -nearZ * farZ / (farZ - nearZ), 0));
  // A quarter-pi view at 43.4558 units shows 36 units from top to bottom.
  EXPECT_NEAR(TransformPoint(D3DXVECTOR3(0, 18, 43.4558f), projection).y, 1.0f, 1e-4f);
  // After the divide by w the near plane lands on 0 and the far plane on 1, the Direct3D depth
  // range.
  EXPECT_NEAR(TransformPoint(D3DXVECTOR3(0, 0, nearZ), projection).z, 0.0f, kTolerance);
  EXPECT_NEAR(TransformPoint(D3DXVECTOR3(0, 0, farZ), projection).z, 1.0f, kTolerance);
}

TEST(Camera, OrthoMapsTheBoxToTheUnitVolume) {
  D3DXMATRIX projection;
  // The box is centred on x and y, so half of 640 maps to 1, and z maps as (z - 10) / 100.
  D3DXMatrixOrthoLH(&projection, 640, 480, 10, 110);
  ExpectNear(TransformPoint(D3DXVECTOR3(320, -240, 10), projection), D3DXVECTOR3(1, -1, 0));
  ExpectNear(TransformPoint(D3DXVECTOR3(-320, 240, 110), projection), D3DXVECTOR3(-1, 1, 1));
}

TEST(Quaternion, NormalizeGivesUnitLengthAndKeepsZero) {
  D3DXQUATERNION q(0, 3, 0, 4);
  D3DXQuaternionNormalize(&q, &q);
  // The length is 5, so 3 and 4 become 0.6 and 0.8.
  ExpectNear(q, D3DXQUATERNION(0, 0.6f, 0, 0.8f));
  D3DXQUATERNION zero(0, 0, 0, 0);
  D3DXQuaternionNormalize(&zero, &zero);
  EXPECT_EQ(zero, D3DXQUATERNION(0, 0, 0, 0));
}

TEST(Quaternion, SlerpFollowsTheShortArc) {
  const D3DXQUATERNION identity(0, 0, 0, 1);
  const float s45 = 0.70710678f;
  const D3DXQUATERNION quarterTurn(0, 0, s45, s45);
  // Negating all four components keeps the same rotation but makes the dot product with the
  // identity negative. Slerp has to flip one end, or it would go the long way round and miss the
  // eighth turn.
  const D3DXQUATERNION sameTurnNegated(0, 0, -s45, -s45);
  const D3DXQUATERNION eighthTurn(0, 0, 0.38268343f, 0.92387953f);  // sin and cos of pi / 8
  D3DXQUATERNION out;
  EXPECT_EQ(D3DXQuaternionSlerp(&out, &identity, &quarterTurn, 0.5f), &out);
  ExpectNear(out, eighthTurn);
  ExpectNear(*D3DXQuaternionSlerp(&out, &identity, &sameTurnNegated, 0.5f), eighthTurn);
  ExpectNear(*D3DXQuaternionSlerp(&out, &identity, &quarterTurn, 0.0f), identity);
  ExpectNear(*D3DXQuaternionSlerp(&out, &identity, &quarterTurn, 1.0f), quarterTurn);
  // Equal ends have no angle between them, so the usual division by its sine would be 0 / 0. The
  // result must still be the input.
  ExpectNear(*D3DXQuaternionSlerp(&out, &quarterTurn, &quarterTurn, 0.3f), quarterTurn);
}

}  // namespace
