// Three-component float vector shared by every part of the engine.
#pragma once
#include <cmath>

class Vector3 {
 public:
  // All three components start at zero, so Vector3() is the origin.
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // Dividing by zero follows float rules and yields infinities or NaN.
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  // Each binary operator copies itself and applies the compound form, leaving both operands
  // unchanged.
  Vector3 operator+(const Vector3& o) const { return Vector3(*this) += o; }
  Vector3 operator-(const Vector3& o) const { return Vector3(*this) -= o; }
  Vector3 operator*(float s) const { return Vector3(*this) *= s; }
  Vector3 operator/(float s) const { return Vector3(*this) /= s; }

  float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  // (1,0,0) cross (0,1,0) gives (0,0,1), and swapping the operands negates the result.
  Vector3 Cross(const Vector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  // Square root of the dot product with itself: (3,4,0) gives 5.
  float Length() const { return std::sqrt(Dot(*this)); }
  // Divides by the length; the zero vector is the caller's concern.
  Vector3& Normalize() { return *this /= Length(); }
};
