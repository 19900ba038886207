// The world transform of an object placed by scale, then rotation, then position, as the
// objects drawn straight through the device build it.
#pragma once
#include "math/vector3.h"
#include "platform/gfx/d3dx_math.h"

namespace platform::gfx {
class Device;
}

// Scaling x yaw-pitch-roll (yaw = rotation.y, pitch = rotation.x, roll = rotation.z) x translation.
D3DXMATRIX WorldTransform(const Vector3& scale, const Vector3& rotation, const Vector3& position);

// Hands that matrix to the device as its world transform.
void SetWorldTransform(platform::gfx::Device* device, const Vector3& scale, const Vector3& rotation,
                       const Vector3& position);
