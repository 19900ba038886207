// Builds and sets world transforms from scale, rotation and position.
#include "render/world_transform.h"

#include "platform/gfx/device.h"

// D3DX uses row vectors, so the product scaling × rotation × translation scales a point first,
// then rotates it, then moves it. For example, scale 2, no rotation and position (0, 0, 5) take
// the point (1, 0, 0) to (2, 0, 5).
D3DXMATRIX WorldTransform(const Vector3& scale, const Vector3& rotation, const Vector3& position) {
  D3DXMATRIX world;
  D3DXMATRIX step;
  D3DXMatrixScaling(&world, scale.x, scale.y, scale.z);
  D3DXMatrixRotationYawPitchRoll(&step, rotation.y, rotation.x, rotation.z);
  D3DXMatrixMultiply(&world, &world, &step);
  // step is reused here because the rotation is already folded into world.
  D3DXMatrixTranslation(&step, position.x, position.y, position.z);
  D3DXMatrixMultiply(&world, &world, &step);
  return world;
}

void SetWorldTransform(platform::gfx::Device* device, const Vector3& scale, const Vector3& rotation,
                       const Vector3& position) {
  const D3DXMATRIX world = WorldTransform(scale, rotation, position);
  // The device is dereferenced unchecked, so callers must pass a live one.
  device->SetTransform(D3DTS_WORLD, &world);
}
