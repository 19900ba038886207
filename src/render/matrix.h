// The engine's 4 x 4 matrix: row-major, row vectors, translation in row 3 — the device's own
// convention, so it converts by copying the sixteen floats.
#pragma once
#include "math/vector3.h"
#include "platform/gfx/d3d9_types.h"

class Matrix {
 public:
  float m[4][4];

  Matrix();  // identity
  explicit Matrix(float all);
  static Matrix FromDevice(const D3DMATRIX& device);
  D3DMATRIX ToDevice() const;

  void SetIdentity();
  Matrix operator*(const Matrix& o) const;
  Matrix& operator*=(const Matrix& o);
  // Adds v to the translation row.
  void Translate(const Vector3& v);
  // Multiplies the three diagonal elements by v.x, v.y, v.z.
  void Scale(const Vector3& v);
  // this * rotation about the y axis by v.y radians; v.x and v.z are not used.
  void Rotate(const Vector3& v);
  float Trace() const;
  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
};
