// Saves the device state that screen overlays (text, lines) change and puts it back afterwards,
// so drawing an overlay never leaks blending, texturing or culling into the scene's next draws.
#pragma once
#include <cstdint>

#include "platform/gfx/device.h"

namespace platform::gfx {

class OverlayState {
 public:
  // Saves the current state of `device`, then sets the overlay state: pre-transformed textured
  // vertices, alpha blending (source alpha, inverse source alpha), no culling, no lighting, no
  // fog, depth untouched, stage 0 colour and alpha = texture x diffuse (or diffuse alone
  // without a texture), clamped linear sampling.
  OverlayState(Device* device, Texture* texture);
  ~OverlayState();
  OverlayState(const OverlayState&) = delete;
  OverlayState& operator=(const OverlayState&) = delete;

 private:
  static constexpr int kRenderStates = 9;
  static constexpr int kStageStates = 6;
  static constexpr int kSamplerStates = 4;

  Device* device_;
  std::uint32_t fvf_ = 0;
  Texture* texture_ = nullptr;
  std::uint32_t renderValues_[kRenderStates] = {};
  std::uint32_t stageValues_[kStageStates] = {};
  std::uint32_t samplerValues_[kSamplerStates] = {};
};

}  // namespace platform::gfx
