// Two-component float vector.
#pragma once

class Vector2 {
 public:
  // Both components start at zero, so Vector2() is the origin.
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float vx, float vy) : x(vx), y(vy) {}
};
