// The camera registry and the per-frame view, projection and viewport hand-over.
#include "render/camera.h"

#include <cmath>
#include <cstring>

#include "math/screen_size.h"
#include "platform/gfx/d3dx_math.h"
#include "render/device/renderer_dx9.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 10000.0f;
constexpr float kOrbitStep = 0.01f;  // radians per Set
// In orbit mode the eye circles the look-at point at this distance in the x-z plane, while its
// height (y) keeps whatever value it had.
constexpr float kOrbitRadius = 50.0f;

// One slot per registered camera. current is the slot whose inverse-view matrices the free
// functions return, or -1 when there is none.
struct CameraRegistry {
  Camera* cameras[Camera::kRegistrySize] = {};
  int current = -1;
};

CameraRegistry gCameras;

// Copies the components one to one into the vector type the D3DX matrix builders take.
D3DXVECTOR3 ToDevice(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// The loop stops at the first empty slot, so a new camera reuses the lowest slot a destroyed
// camera freed.
Camera::Camera() {
  for (int slot = 0; slot < kRegistrySize; ++slot) {
    if (gCameras.cameras[slot]) continue;
    gCameras.cameras[slot] = this;
    index_ = slot;
    gCameras.current = slot;
    return;
  }
}

// A camera built while the registry was full holds no slot and has nothing to clear.
Camera::~Camera() {
  if (index_ < 0) return;
  gCameras.cameras[index_] = nullptr;
  if (gCameras.current == index_) gCameras.current = -1;
}

Camera* Camera::SetDefault() {
  fov_ = 60.0f;
  eye_ = {0.0f, 100.0f, -25.0f};
  lookAt_ = {0.0f, 0.0f, 0.0f};
  up_ = {0.0f, 0.0f, 1.0f};
  aspect_ = 16.0f / 9.0f;
  viewport_ = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0.0f, 1.0f};
  return this;
}

Camera* Camera::SetView(const Vector3& eye, const Vector3& lookAt, const Vector3& up) {
  eye_ = eye;
  lookAt_ = lookAt;
  up_ = up;
  return this;
}

void Camera::SetMode(std::int32_t mode) {
  mode_ = mode;
  lookAt_ = {0.0f, 0.0f, 0.0f};
}

// Each call advances the orbit by one step, so the orbit speed follows how often Set is called.
// Worked example: at angle 0.01 the eye is (lookAt.x + 49.998, eye.y, lookAt.z + 0.49999).
void Camera::Set() {
  if (mode_ == kModeOrbit) {
    orbitAngle_ += kOrbitStep;
    eye_.x = lookAt_.x + kOrbitRadius * std::cos(orbitAngle_);
    eye_.z = lookAt_.z + kOrbitRadius * std::sin(orbitAngle_);
  }
  // The device may be null. The matrices are still built and the camera still becomes current, so
  // the inverse-view queries keep working without a device.
  platform::gfx::Device* device = GetDeviceDX9();

  const D3DXVECTOR3 eye = ToDevice(eye_), at = ToDevice(lookAt_), up = ToDevice(up_);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  view_ = Matrix::FromDevice(view);
  if (device) device->SetTransform(D3DTS_VIEW, &view);

  D3DXMATRIX inverse;
  D3DXMatrixIdentity(&inverse);
  D3DXMatrixInverse(&inverse, nullptr, &view);
  viewInverse_ = Matrix::FromDevice(inverse);
  viewInverseRotation_ = viewInverse_;
  // Under D3DX's row-vector layout the translation sits in row 3, columns 0 to 2. Zeroing it
  // leaves only the rotation, which turns drawings to face the viewer without moving them.
  viewInverseRotation_(3, 0) = viewInverseRotation_(3, 1) = viewInverseRotation_(3, 2) = 0.0f;

  D3DXMATRIX projection;
  // Near 1 and far 10000 fix the depth range for every camera; only the field of view and aspect
  // vary.
  D3DXMatrixPerspectiveFovLH(&projection, fov_ * kDegreesToRadians, aspect_, kNearPlane, kFarPlane);
  projection_ = Matrix::FromDevice(projection);
  if (device) {
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetViewport(&viewport_);
  }
  // Set makes its camera current on every call, so the camera set last drives the camera-facing
  // drawings.
  if (index_ >= 0) gCameras.current = index_;
}

Camera* CreateCamera(const char* name) {
  auto* camera = new Camera();
  // name_ starts zeroed and at most 31 bytes are copied, so the final byte stays zero and the name
  // is always terminated; a 40-character name keeps its first 31.
  std::strncpy(camera->name_, name, Camera::kNameSize - 1);
  return camera;
}

Camera* FindCamera(const char* name) {
  // Slots are scanned in index order and empty ones are skipped, so the lowest-slot match wins.
  for (Camera* camera : gCameras.cameras) {
    if (camera && std::strcmp(camera->GetName(), name) == 0) return camera;
  }
  return nullptr;
}

Matrix GetViewInverseRotation() { return gCameras.current >= 0 ? gCameras.cameras[gCameras.current]->viewInverseRotation_ : Matrix(); }

Matrix GetViewInverse() { return gCameras.current >= 0 ? gCameras.cameras[gCameras.current]->viewInverse_ : Matrix(); }

void ReleaseAllCameras() {
  // Each destructor nulls its own slot during the loop; the loop variable already holds the
  // pointer, and deleting an empty slot's null does nothing.
  for (Camera* camera : gCameras.cameras) delete camera;  // each leaves its slot
  gCameras.current = -1;
}
