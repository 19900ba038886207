// The engine matrix's transform steps and products.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numbers>

#include "platform/gfx/d3dx_math.h"
#include "render/matrix.h"

namespace {

using Elements = std::array<float, 16>;

// Element i is row i/4, column i%4, so expected values are listed row by row; the tolerance
// absorbs the sine and cosine rounding of a quarter turn.
void ExpectMatrix(const Matrix& m, const Elements& expected, const char* name) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m(i / 4, i % 4), expected[i], 1e-6f) << name << " element " << i;
}

// Listed row by row; in the cases below the translation sits in the fourth row, elements 12 to 14.
constexpr Elements kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

// Each case starts from a default Matrix; the translate cases show that it starts as the identity.
TEST(Matrix, TransformSteps) {
  constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
  struct Case {
    const char* name;
    std::function<void(Matrix&)> steps;
    Elements expected;
  } cases[] = {
      {"translate", [](Matrix& m) { m.Translate({1, 2, 3}); }, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
      {"translate twice adds",
       [](Matrix& m) {
         m.Translate({1, 2, 3});
         // The second translation adds to the first: (1,2,3) twice gives a translation row of
         // (2,4,6).
         m.Translate({1, 2, 3});
       },
       {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 4, 6, 1}},
      {"rotate a quarter turn about y", [&](Matrix& m) { m.Rotate({0, kHalfPi, 0}); },
       {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {"rotate ignores x and z", [](Matrix& m) { m.Rotate({std::numbers::pi_v<float>, 0, 1.0f}); }, kIdentity},
      {"scale after translate keeps the translation row",
       [](Matrix& m) {
         m.Translate({1, 2, 3});
         // The diagonal becomes 2, 3, 4 while the translation row stays (1,2,3), so the scale acts
         // before the existing translation.
         m.Scale({2, 3, 4});
       },
       {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}},
      {"rotate after translate turns the translation",
       [&](Matrix& m) {
         m.Translate({1, 0, 0});
         // The rotation acts after the translation: the row (1,0,0) turned a quarter about y
         // becomes (0,0,-1).
         m.Rotate({0, kHalfPi, 0});
       },
       {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -1, 1}},
      {"set identity", [](Matrix& m) {
         // Matrix(5.0f) sets every element to 5, so SetIdentity must overwrite all sixteen, not
         // only the diagonal.
         m = Matrix(5.0f);
         m.SetIdentity();
       },
       kIdentity},
  };
  for (const Case& c : cases) {
    // A fresh matrix per case keeps one case's steps out of the next.
    Matrix m;
    c.steps(m);
    ExpectMatrix(m, c.expected, c.name);
  }
}

// Chains rotate, translate and scale, then checks both the in-place and the free product against
// D3DXMatrixMultiply of the device copy.
TEST(Matrix, ProductMatchesTheDeviceHelperAndMayAlias) {
  Matrix a;
  a.Rotate({0, 0.3f, 0});
  a.Translate({1, 2, 3});
  a.Scale({2, 2, 2});
  const D3DMATRIX d = a.ToDevice();
  D3DMATRIX square;
  D3DXMatrixMultiply(&square, &d, &d);
  Matrix aliased = a;
  // Both operands are the same object, so the product is right only if no element is overwritten
  // before it is read.
  aliased *= aliased;
  const Matrix expected = Matrix::FromDevice(square);
  Elements e;
  // The device result is read back through FromDevice so it uses the same row and column indexing
  // as ExpectMatrix.
  for (int i = 0; i < 16; ++i) e[i] = expected(i / 4, i % 4);
  ExpectMatrix(aliased, e, "a *= a");
  ExpectMatrix(a * a, e, "a * a");
}

TEST(Matrix, FillTraceAndDeviceCopy) {
  const Matrix filled(2.0f);
  // The filled matrix has 2 on each of its four diagonal elements, so the trace is 8; the default
  // matrix gives 4.
  EXPECT_FLOAT_EQ(filled.Trace(), 8.0f);
  EXPECT_FLOAT_EQ(Matrix().Trace(), 4.0f);
  Matrix m;
  // operator() returns a writable element.
  m(3, 0) = 7.0f;
  EXPECT_FLOAT_EQ(m.ToDevice()._41, 7.0f);  // row 3, column 0 is the device's _41
}
