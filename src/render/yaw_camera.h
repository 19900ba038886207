// The title scene's own camera (not registered): an eye, a yaw angle in the x-z plane and a look
// distance from which the look-at point follows.
#pragma once
#include "math/vector3.h"
#include "render/matrix.h"

class YawCamera {
 public:
  // The title preset: eye (0, 6, -25), yaw 3/2 pi, distance -10, look-at height 4, 60 degrees at
  // 4:3 from 0.1 to 5000.
  void Init();
  // Look-at point = eye + distance * (cos yaw, 0, sin yaw), keeping the look-at height.
  void Update();
  // Hands the projection and the view to the device.
  void Set();

  const Vector3& GetEye() const { return eye_; }
  const Vector3& GetLookAt() const { return lookAt_; }
  const Matrix& GetProjection() const { return projection_; }
  const Matrix& GetView() const { return view_; }

 private:
  Matrix projection_;
  Matrix view_;
  Vector3 eye_;
  Vector3 lookAt_{0.0f, 0.0f, 1.0f};
  Vector3 up_{0.0f, 1.0f, 0.0f};
  float yaw_ = 0.0f;       // radians
  float distance_ = 1.0f;  // signed, along the viewing direction
};
