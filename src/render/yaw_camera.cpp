// The title camera's preset, look-at update and device hand-over.
#include "render/yaw_camera.h"

#include <cmath>

#include "platform/gfx/d3dx_math.h"
#include "render/device/renderer_dx9.h"

void YawCamera::Init() {
  *this = YawCamera();
  // The reset above clears any earlier state, so a second Init gives the same preset. With yaw
  // 4.712389 (cos ≈ 0, sin = -1) and distance -10, Update puts the look-at at x ≈ 0, z = -25 + 10
  // = -15.
  yaw_ = 4.712389f;
  distance_ = -10.0f;
  lookAt_ = {0.0f, 4.0f, 0.0f};
  eye_ = {0.0f, 6.0f, -25.0f};
  up_ = {0.0f, 1.0f, 0.0f};
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, 1.0471976f, 1.3333334f, 0.1f, 5000.0f);
  projection_ = Matrix::FromDevice(projection);
}

void YawCamera::Update() {
  // Only x and z move, so the look-at height stays at whatever Init set.
  lookAt_.x = eye_.x + distance_ * std::cos(yaw_);
  lookAt_.z = eye_.z + distance_ * std::sin(yaw_);
}

void YawCamera::Set() {
  const D3DXVECTOR3 eye{eye_.x, eye_.y, eye_.z}, at{lookAt_.x, lookAt_.y, lookAt_.z}, up{up_.x, up_.y, up_.z};
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  // The view is stored before the device check, so GetView is current even when no device exists.
  view_ = Matrix::FromDevice(view);
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device) return;
  const D3DMATRIX projection = projection_.ToDevice();
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetTransform(D3DTS_VIEW, &view);
}
