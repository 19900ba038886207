// A hook on a device's draws for tools that look at what was drawn (the frame capture of the
// tests and benchmarks): the device describes each draw and clear as it makes it, and costs
// nothing more than a null check while nobody observes.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/device.h"
#include "platform/gfx/device_state.h"

namespace platform::gfx {

// One draw as the device makes it; the pointers are valid only during the call.
struct ObservedDraw {
  D3DPRIMITIVETYPE type = 0;
  const std::uint8_t* vertices = nullptr;  // the first vertex the draw may read
  std::uint32_t vertexCount = 0;           // vertices it may read; 0 when only its indices say
  std::uint32_t stride = 0;                // bytes from one vertex to the next
  const std::uint8_t* indices = nullptr;   // null when the vertices are drawn in order
  std::uint32_t indexWidth = 0;            // 2 or 4 bytes
  std::uint32_t indexCount = 0;
  std::int32_t baseVertex = 0;             // added to each index
  const DeviceState* state = nullptr;      // with the world matrix the draw is made under
  Texture* texture = nullptr;              // the texture stage 0 samples; null for none
  bool intoBackBuffer = true;              // false for a draw into a texture target
};

class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void Drawn(const ObservedDraw& draw) = 0;
  // A clear with its D3DCLEAR_* flags and colour.
  virtual void Cleared(std::uint32_t flags, D3DCOLOR color) = 0;
};

}  // namespace platform::gfx
