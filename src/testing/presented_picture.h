// Reading back what a device last presented: the whole window drawable, with the back buffer
// stretched over it. For tests of the present; no OpenGL type shows here.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/device.h"

namespace platform::gfx {

// The window's pixels as 0xAARRGGBB, top row first, and the drawable's size. False when the
// device does not draw through OpenGL.
bool ReadPresentedPicture(Device* device, std::vector<std::uint32_t>& pixels, int* width, int* height);

}  // namespace platform::gfx
