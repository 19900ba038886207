// Ground triangles seen from above, as the fields find the one under a point.
#pragma once
#include "math/vector3.h"

// True when p lies inside or on triangle a, b, c, clockwise seen from above (x and z only).
inline bool InsideFromAbove(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  return (b - a).Cross(p - a).y >= 0.0f && (c - b).Cross(p - b).y >= 0.0f && (a - c).Cross(p - c).y >= 0.0f;
}
