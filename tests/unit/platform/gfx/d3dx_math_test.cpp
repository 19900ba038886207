// The extension library's matrix and vector formulas against hand-computed values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/gfx/d3dx_math.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
using Elements = std::array<float, 16>;

// Walks the 16 elements row by row: element i is row i / 4, column i % 4.
void ExpectElements(const D3DXMATRIX& m, const Elements& expected, const char* name) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i / 4][i % 4], expected[i], 1e-4f) << name << " element " << i;
}

void ExpectVector(const D3DXVECTOR3& v, const D3DXVECTOR3& expected, const char* name) {
  EXPECT_NEAR(v.x, expected.x, 1e-5f) << name;
  EXPECT_NEAR(v.y, expected.y, 1e-5f) << name;
  EXPECT_NEAR(v.z, expected.z, 1e-5f) << name;
}

}  // namespace

// In the perspective case, 1 / tan(30°) = 1.7320508 is the y scale and dividing it by 16 / 9 gives
// 0.9742786. Depth is scaled by 10000 / 9999 = 1.0001 and offset by -1 · 1.0001.
TEST(D3DXMath, MatrixFormulas) {
  struct Case {
    const char* name;
    // std::function lets lambdas of different types share one table; each lambda writes a finished
    // matrix into its argument.
    std::function<void(D3DXMATRIX*)> build;
    Elements expected;
  } cases[] = {
      // The play camera: from (0, 100, -25) at the origin, +z up on screen; 103.0776 = |eye|.
      {"look-at",
       [](D3DXMATRIX* m) {
         const D3DXVECTOR3 eye{0, 100, -25}, at{0, 0, 0}, up{0, 0, 1};
         // The third column holds the view direction (at - eye) / |eye| = (0, -0.970, 0.243), and
         // 103.0776 in the last row is minus that direction dotted with eye.
         D3DXMatrixLookAtLH(m, &eye, &at, &up);
       },
       {1, 0, 0, 0, 0, 0.2425356f, -0.9701425f, 0, 0, 0.9701425f, 0.2425356f, 0, 0, 0, 103.0776406f, 1}},
      {"perspective 60 degrees 16:9, 1..10000",
       [](D3DXMATRIX* m) { D3DXMatrixPerspectiveFovLH(m, 1.0471976f, 16.0f / 9.0f, 1.0f, 10000.0f); },
       {0.9742786f, 0, 0, 0, 0, 1.7320508f, 0, 0, 0, 0, 1.0001f, 1, 0, 0, -1.0001f, 0}},
      {"translation", [](D3DXMATRIX* m) { D3DXMatrixTranslation(m, 1, 2, 3); },
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
      {"scaling", [](D3DXMATRIX* m) { D3DXMatrixScaling(m, 2, 3, 4); },
       {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
      {"inverse of translate * scale",
       [](D3DXMATRIX* m) {
         // Scaling and then translating maps a point to (2x + 1, 4y + 2, 8z + 3). The inverse
         // subtracts first and divides afterwards, which puts -0.5, -0.5 and -0.375 in its last
         // row.
         D3DXMATRIX s, t;
         D3DXMatrixScaling(&s, 2, 4, 8);
         D3DXMatrixTranslation(&t, 1, 2, 3);
         D3DXMatrixMultiply(m, &s, &t);
         // The output and the input are the same matrix, and no determinant is asked for, so the
         // inverse must work in place and accept a null pointer.
         D3DXMatrixInverse(m, nullptr, m);
       },
       {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1}},
  };
  for (const Case& c : cases) {
    D3DXMATRIX m;
    c.build(&m);
    ExpectElements(m, c.expected, c.name);
  }
}

// A +90° turn about y takes +x to -z, about x takes +y to +z, and about z takes +x to +y: the
// signs of a left-handed frame.
TEST(D3DXMath, RotationsMoveVectorsTheLeftHandedWay) {
  struct Case {
    const char* name;
    std::function<void(D3DXMATRIX*)> build;
    D3DXVECTOR3 in, out;
  } cases[] = {
      {"y +90", [](D3DXMATRIX* m) { D3DXMatrixRotationY(m, kHalfPi); }, {1, 0, 0}, {0, 0, -1}},
      {"x +90", [](D3DXMATRIX* m) { D3DXMatrixRotationX(m, kHalfPi); }, {0, 1, 0}, {0, 0, 1}},
      {"z +90", [](D3DXMATRIX* m) { D3DXMatrixRotationZ(m, kHalfPi); }, {1, 0, 0}, {0, 1, 0}},
      {"yaw alone is about y", [](D3DXMATRIX* m) { D3DXMatrixRotationYawPitchRoll(m, kHalfPi, 0, 0); },
       {1, 0, 0}, {0, 0, -1}},
      {"roll alone is about z", [](D3DXMATRIX* m) { D3DXMatrixRotationYawPitchRoll(m, 0, 0, kHalfPi); },
       {1, 0, 0}, {0, 1, 0}},
      // Pitch applies before yaw: +z pitched to -y stays there under yaw (yaw first would give +x).
      {"pitch then yaw", [](D3DXMATRIX* m) { D3DXMatrixRotationYawPitchRoll(m, kHalfPi, kHalfPi, 0); },
       {0, 0, 1}, {0, -1, 0}},
      // Roll applies before pitch: +x rolled to +y, then pitched to +z.
      {"roll then pitch", [](D3DXMATRIX* m) { D3DXMatrixRotationYawPitchRoll(m, 0, kHalfPi, kHalfPi); },
       {1, 0, 0}, {0, 0, 1}},
      // Depth after projection: z/w = 0.80808 at distance 5 between planes 1 and 100.
      {"perspective depth", [](D3DXMATRIX* m) { D3DXMatrixPerspectiveFovLH(m, kHalfPi, 1.0f, 1.0f, 100.0f); },
       {0, 0, 5}, {0, 0, 0.8080808f}},
  };
  for (const Case& c : cases) {
    D3DXMATRIX m;
    c.build(&m);
    D3DXVECTOR3 out;
    // TransformCoord divides by the resulting w. In the depth case z' = 5 · 100 / 99 - 100 / 99 =
    // 4.0404 and w = 5.
    D3DXVec3TransformCoord(&out, &c.in, &m);
    ExpectVector(out, c.out, c.name);
  }
}

TEST(D3DXMath, InverseUndoesAndRefusesSingularMatrices) {
  D3DXMATRIX r, t, m;
  D3DXMatrixRotationYawPitchRoll(&r, 0.3f, -0.7f, 1.1f);
  D3DXMatrixTranslation(&t, 4, -5, 6);
  // A rotation keeps volume and a translation adds none, so the product's determinant is 1.
  D3DXMatrixMultiply(&m, &r, &t);
  D3DXMATRIX inverse, product;
  float det = 0;
  ASSERT_EQ(D3DXMatrixInverse(&inverse, &det, &m), &inverse);
  EXPECT_NEAR(det, 1.0f, 1e-5f);
  D3DXMatrixMultiply(&product, &m, &inverse);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  ExpectElements(product, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "m * inverse");

  D3DXMATRIX singular, out;
  // Scaling y by zero flattens space, so this matrix has no inverse.
  D3DXMatrixScaling(&singular, 1, 0, 1);
  // out is filled first so that any write by the refused inversion would show in _41.
  D3DXMatrixTranslation(&out, 9, 9, 9);
  EXPECT_EQ(D3DXMatrixInverse(&out, &det, &singular), nullptr);
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(out._41, 9.0f) << "the output stays untouched";
}

TEST(D3DXMath, VectorHelpers) {
  const D3DXVECTOR3 zero{0, 0, 0}, v{3, 4, 0}, x{1, 0, 0}, y{0, 1, 0};
  // Filled with 7s so that the zero case proves the result is written, not left over.
  D3DXVECTOR3 out{7, 7, 7};
  ExpectVector(*D3DXVec3Normalize(&out, &zero), {0, 0, 0}, "zero normalises to zero");
  ExpectVector(*D3DXVec3Normalize(&out, &v), {0.6f, 0.8f, 0}, "normalise");
  ExpectVector(*D3DXVec3Cross(&out, &x, &y), {0, 0, 1}, "x cross y");
  EXPECT_FLOAT_EQ(D3DXVec3Length(&v), 5.0f);
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&v, &x), 3.0f);
  D3DXMATRIX t;
  D3DXMatrixTranslation(&t, 1, 2, 3);
  // A normal ignores the translation row, while a point gets it added: (3, 4, 0) + (1, 2, 3) = (4,
  // 6, 3).
  ExpectVector(*D3DXVec3TransformNormal(&out, &v, &t), v, "a normal ignores translation");
  ExpectVector(*D3DXVec3TransformCoord(&out, &v, &t), {4, 6, 3}, "a point is translated");
}
