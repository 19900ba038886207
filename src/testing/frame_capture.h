// Copies of the draws a device makes into its back buffer, with everything needed to draw them
// again elsewhere: the benchmarks and tests hold the device's picture against plain OpenGL
// drawing the same frame.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/device_state.h"

namespace platform::gfx {

// A texture's levels in its own format, rows without padding.
struct CapturedTexture {
  struct Level {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> bytes;
  };
  const Texture* source = nullptr;
  D3DFORMAT format = 0;
  std::vector<Level> levels;
};

struct CapturedDraw {
  D3DPRIMITIVETYPE type = 0;
  std::uint32_t stride = 0;
  std::vector<std::uint8_t> vertices;  // every vertex the draw may read, laid out as state.fvf says
  std::vector<std::uint32_t> indices;  // into `vertices`; empty when they are drawn in order
  int texture = -1;                    // the sampled texture in CapturedFrame::textures; -1 for none
  DeviceState state;                   // with the world matrix the draw was made under
};

struct CapturedFrame {
  std::uint32_t width = 0;  // of the back buffer
  std::uint32_t height = 0;
  D3DCOLOR clearColour = 0;  // of the last clear of the colour before the first draw
  std::vector<CapturedDraw> draws;
  std::vector<CapturedTexture> textures;
  int otherTargetDraws = 0;  // draws into texture targets, counted and not kept
  int laterClears = 0;       // clears after the first draw, counted and not kept
};

// Starts keeping copies of the device's draws in `frame` (emptied first), or stops when `frame`
// is null. False when the device cannot capture: only the OpenGL device can. The capture is the
// device's draw observer while it lasts.
bool CaptureDraws(Device* device, CapturedFrame* frame);

}  // namespace platform::gfx
