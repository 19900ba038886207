// Matrix products and the transform steps game objects build their world matrices with.
#include "render/matrix.h"

#include <cmath>
#include <cstring>

Matrix::Matrix() { SetIdentity(); }

// Fills all sixteen elements with one value; Matrix(0.0f) is the zero accumulator the product
// needs.
Matrix::Matrix(float all) {
  for (auto& row : m) {
    for (float& element : row) element = all;
  }
}

Matrix Matrix::FromDevice(const D3DMATRIX& device) {
  Matrix result;
  std::memcpy(result.m, device.m, sizeof(result.m));
  return result;
}

D3DMATRIX Matrix::ToDevice() const {
  D3DMATRIX device;
  std::memcpy(device.m, m, sizeof(m));
  return device;
}

void Matrix::SetIdentity() {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
  }
}

// Element (r, c) is row r of this times column c of o; with row vectors, v * (A * B) applies A
// first, then B.
Matrix Matrix::operator*(const Matrix& o) const {
  Matrix result(0.0f);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      for (int k = 0; k < 4; ++k) result.m[r][c] += m[r][k] * o.m[k][c];
    }
  }
  return result;
}

Matrix& Matrix::operator*=(const Matrix& o) {
  *this = *this * o;  // the product lands in a temporary first, so o may be *this
  return *this;
}

// When m[3][3] is 1 this equals multiplying by a translation matrix on the right.
void Matrix::Translate(const Vector3& v) {
  m[3][0] += v.x;
  m[3][1] += v.y;
  m[3][2] += v.z;
}

// Only the diagonal is scaled, so off-diagonal rotation terms keep their values.
void Matrix::Scale(const Vector3& v) {
  m[0][0] *= v.x;
  m[1][1] *= v.y;
  m[2][2] *= v.z;
}

// Example: v.y = π/2 gives c = 0 and s = 1, so the row vector (1, 0, 0) maps to (0, 0, -1).
void Matrix::Rotate(const Vector3& v) {
  Matrix rotation;
  const float c = std::cos(v.y), s = std::sin(v.y);
  rotation.m[0][0] = c;
  rotation.m[0][2] = -s;
  rotation.m[2][0] = s;
  rotation.m[2][2] = c;
  *this *= rotation;
}

float Matrix::Trace() const { return m[0][0] + m[1][1] + m[2][2] + m[3][3]; }
