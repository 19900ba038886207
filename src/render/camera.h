// Named cameras in a registry of four slots. Camera::Set builds the view, projection and the two
// inverse-view matrices, hands view, projection and viewport to the device and makes the camera
// current; camera-facing drawings read the current camera's inverse-view matrices.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/gfx/d3d9_types.h"
#include "render/matrix.h"

class Camera {
 public:
  static constexpr int kRegistrySize = 4;
  static constexpr int kNameSize = 32;  // with the terminating zero
  static constexpr std::int32_t kModeFixed = 0;
  static constexpr std::int32_t kModeOrbit = 2;

  // Takes the first free registry slot and becomes current; with the registry full the camera
  // stays unregistered (index -1) and is not made current.
  Camera();
  // A registered camera leaves its slot (and stops being current).
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // The standard preset: from (0, 100, -25) at the origin with +z up, 60 degrees, 16:9, the
  // whole 1280 x 720 screen.
  Camera* SetDefault();
  // Places the camera at eye looking at lookAt with up as screen up; the lens stays as it is.
  Camera* SetView(const Vector3& eye, const Vector3& lookAt, const Vector3& up);
  // Sets the mode and moves the look-at point back to the origin.
  void SetMode(std::int32_t mode);
  // Per-frame update (the orbit step in orbit mode) and hand-over to the device.
  void Set();

  const char* GetName() const { return name_; }
  std::int32_t GetIndex() const { return index_; }

 private:
  friend Camera* CreateCamera(const char* name);
  friend Matrix GetViewInverseRotation();
  friend Matrix GetViewInverse();

  char name_[kNameSize] = {};
  std::int32_t index_ = -1;
  std::int32_t mode_ = kModeFixed;
  Matrix projection_;
  Matrix view_;
  Matrix viewInverseRotation_;
  Matrix viewInverse_;
  D3DVIEWPORT9 viewport_{};
  float aspect_ = 0.0f;
  Vector3 eye_;
  Vector3 lookAt_;
  Vector3 up_;
  float fov_ = 60.0f;  // degrees
  float orbitAngle_ = 0.0f;  // radians
};

// A new camera (registered when a slot is free) named name (at most 31 characters kept).
Camera* CreateCamera(const char* name);
// The first registered camera whose name equals name exactly, or none.
Camera* FindCamera(const char* name);
// The current camera's view inverse with a zero translation row: turns things to face the viewer.
// Identity while there is no current camera.
Matrix GetViewInverseRotation();
// The current camera's full view inverse (its world matrix). Identity while there is no current
// camera.
Matrix GetViewInverse();
// Deletes every registered camera; there is no current camera until one is constructed again.
void ReleaseAllCameras();
