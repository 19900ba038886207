// Fixed-function matrices, computed in double as GLU does and kept in float as OpenGL does.
#include "platform/gl/immediate/gl_matrix.h"

#include <cmath>
#include <numbers>

namespace platform::gfx::immediate {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A matrix from its rows as written on paper.
GlMatrix FromRows(const double rows[4][4]) {
  // Transposes into column-major storage: rows[r][c] lands at m[c * 4 + r], so rows[0][3], the x
  // translation, lands at m[12].
  GlMatrix out{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.m[column * 4 + row] = static_cast<float>(rows[row][column]);
  }
  return out;
}

struct Vec3 {
  double x, y, z;
};

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Unchanged when it has no length, as GLU leaves it.
Vec3 Normalised(Vec3 v) {
  // GLU's behaviour is kept: a zero vector comes back as it is rather than dividing by zero.
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0) return v;
  return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

GlMatrix IdentityMatrix() {
  GlMatrix out{};
  // The diagonal entries, where column * 4 + row has row equal to column.
  out.m[0] = out.m[5] = out.m[10] = out.m[15] = 1.0f;
  return out;
}

// out(row, column) is the sum over k of a(row, k) * b(k, column), accumulated in float like the
// stored matrices.
GlMatrix Multiply(const GlMatrix& a, const GlMatrix& b) {
  GlMatrix out{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
      out.m[column * 4 + row] = sum;
    }
  }
  return out;
}

// The axis need not be unit length; it is tested for zero before being normalised. Example: 90
// degrees about (0, 0, 1) gives c = 0 and s = 1, so the rows are (0, -1, 0) and (1, 0, 0), and the
// x axis turns onto y.
GlMatrix RotationMatrix(float degrees, float x, float y, float z) {
  const Vec3 axis{x, y, z};
  const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (length == 0.0) return IdentityMatrix();
  const Vec3 u = Normalised(axis);
  const double c = std::cos(Radians(degrees));
  const double s = std::sin(Radians(degrees));
  const double t = 1.0 - c;
  const double rows[4][4] = {
      {u.x * u.x * t + c, u.x * u.y * t - u.z * s, u.x * u.z * t + u.y * s, 0},
      {u.y * u.x * t + u.z * s, u.y * u.y * t + c, u.y * u.z * t - u.x * s, 0},
      {u.z * u.x * t - u.y * s, u.z * u.y * t + u.x * s, u.z * u.z * t + c, 0},
      {0, 0, 0, 1},
  };
  return FromRows(rows);
}

GlMatrix TranslationMatrix(float x, float y, float z) {
  GlMatrix out = IdentityMatrix();
  // The translation fills the last column, m[12] to m[14].
  out.m[12] = x;
  out.m[13] = y;
  out.m[14] = z;
  return out;
}

GlMatrix ScaleMatrix(float x, float y, float z) {
  GlMatrix out = IdentityMatrix();
  out.m[0] = x;
  out.m[5] = y;
  out.m[10] = z;
  return out;
}

// f is the cotangent of half the field of view: fovy 90 gives f = 1, and aspect 2 then puts 0.5 in
// the first entry. The third and fourth rows send eye z = -zNear to depth -1 and z = -zFar to +1
// after the divide by w.
GlMatrix PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar) {
  const double half = Radians(fovyDegrees / 2.0);
  const double depth = zFar - zNear;
  const double sine = std::sin(half);
  if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return IdentityMatrix();
  const double f = std::cos(half) / sine;
  const double rows[4][4] = {
      {f / aspect, 0, 0, 0},
      {0, f, 0, 0},
      {0, 0, -(zFar + zNear) / depth, -2.0 * zNear * zFar / depth},
      {0, 0, -1, 0},
  };
  return FromRows(rows);
}

// Side is forward crossed with up and normalised. Up is then rebuilt as side crossed with forward,
// so all three are unit length and perpendicular even when the given up vector is not. The rows
// put side on x, up on y and the reversed forward on z, so the camera looks down -z. Because
// Multiply applies its right operand first, the translation by -eye happens before the turn.
GlMatrix LookAtMatrix(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                      double upX, double upY, double upZ) {
  const Vec3 forward = Normalised({centreX - eyeX, centreY - eyeY, centreZ - eyeZ});
  const Vec3 side = Normalised(Cross(forward, {upX, upY, upZ}));
  const Vec3 up = Cross(side, forward);
  const double rows[4][4] = {
      {side.x, side.y, side.z, 0},
      {up.x, up.y, up.z, 0},
      {-forward.x, -forward.y, -forward.z, 0},
      {0, 0, 0, 1},
  };
  return Multiply(FromRows(rows), TranslationMatrix(static_cast<float>(-eyeX), static_cast<float>(-eyeY),
                                                    static_cast<float>(-eyeZ)));
}

void TransformPoint(const GlMatrix& m, const float v[4], float out[4]) {
  for (int row = 0; row < 4; ++row) {
    // The column m[12 + row] is weighted by w, so translation applies to points with w = 1 and
    // drops out for w = 0.
    out[row] = m.m[row] * v[0] + m.m[4 + row] * v[1] + m.m[8 + row] * v[2] + m.m[12 + row] * v[3];
  }
}

void TransformDirection(const GlMatrix& m, const float v[3], float out[3]) {
  for (int row = 0; row < 3; ++row) out[row] = m.m[row] * v[0] + m.m[4 + row] * v[1] + m.m[8 + row] * v[2];
}

void NormalMatrix(const GlMatrix& m, float out[9]) {
  // a[row][column] of the upper 3 x 3.
  auto a = [&m](int row, int column) { return static_cast<double>(m.m[column * 4 + row]); };
  double cofactor[3][3];
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // The cyclic indices give each cofactor its sign without a separate factor. For row 0,
      // column 1 they select a10 * a22 - a12 * a20 with its sign flipped, which is that cofactor.
      const int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (column + 1) % 3, c1 = (column + 2) % 3;
      cofactor[row][column] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
    }
  }
  // Expanding along row 0 with the cofactors already computed.
  const double determinant = a(0, 0) * cofactor[0][0] + a(0, 1) * cofactor[0][1] + a(0, 2) * cofactor[0][2];
  // The inverse is the transposed cofactors over the determinant, so its transpose is the
  // cofactors themselves.
  const double scale = determinant == 0.0 ? 0.0 : 1.0 / determinant;
  for (int row = 0; row < 3; ++row) {
    // Written column-major like GlMatrix. Example: a uniform scale by 2 has diagonal cofactors of
    // 4 and a determinant of 8, so the normal matrix scales by 0.5.
    for (int column = 0; column < 3; ++column) out[column * 3 + row] = static_cast<float>(cofactor[row][column] * scale);
  }
}

}  // namespace platform::gfx::immediate
