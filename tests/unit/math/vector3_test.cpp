// The shared vector types.
#include <gtest/gtest.h>

#include "math/vector2.h"
#include "math/vector3.h"

namespace {

void ExpectVector(const Vector3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

}  // namespace

// Worked values: a·b = 1·4 + 2·5 + 3·6 = 32, and a×b = (2·6 − 3·5, 3·1... no: 3·4 − 1·6, 1·5 −
// 2·4) = (−3, 6, −3).
TEST(Vector3, Arithmetic) {
  const Vector3 a(1, 2, 3), b(4, 5, 6);
  ExpectVector(Vector3(), 0, 0, 0);
  ExpectVector(a + b, 5, 7, 9);
  ExpectVector(b - a, 3, 3, 3);
  ExpectVector(a * 2, 2, 4, 6);
  ExpectVector(b / 2, 2, 2.5f, 3);
  // c goes (1,2,3) → (5,7,9) → (4,5,6) → (8,10,12) → (2,2.5,3), matching b / 2.
  Vector3 c = a;
  c += b;
  c -= a;
  c *= 2;
  c /= 4;
  ExpectVector(c, 2, 2.5f, 3);
  EXPECT_FLOAT_EQ(a.Dot(b), 32);
  ExpectVector(Vector3(1, 0, 0).Cross({0, 1, 0}), 0, 0, 1);
  ExpectVector(a.Cross(b), -3, 6, -3);
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Length(), 5);
  Vector3 n(0, 3, 4);
  // The length of (0,3,4) is 5, so each component is divided by 5.
  ExpectVector(n.Normalize(), 0, 0.6f, 0.8f);
  EXPECT_EQ(Vector2().x, 0.0f);
  EXPECT_EQ(Vector2().y, 0.0f);
}
