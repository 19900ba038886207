// Translates the device's fixed-function state into OpenGL state at draw time. Only what changed
// since the last draw is sent, and a world-matrix change alone costs one matrix load.
#pragma once
#include <cstdint>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx {

// The render target being drawn: its size, and whether rows are stored top row first (texture
// targets, drawn upside down in OpenGL terms so that they read back and sample upright).
struct GlTarget {
  int width = 0;
  int height = 0;
  bool flipped = false;
};

class GlFixedFunction {
 public:
  // Everything is sent again at the next draw.
  void Invalidate();
  void RenderStateChanged(D3DRENDERSTATETYPE state);
  void TransformChanged(D3DTRANSFORMSTATETYPE state);
  void ViewportChanged();
  void MaterialChanged();
  void LightsChanged();
  void StageChanged();
  void TargetChanged(const GlTarget& target);
  const GlTarget& Target() const { return target_; }

  // Makes OpenGL match `state` for a draw of vertices laid out as `layout`; `texturing` says
  // whether stage 0 has a texture to sample.
  void Apply(const DeviceState& state, const FvfLayout& layout, bool texturing);

 private:
  enum class Mode { kUnknown, kScreen, kWorld };

  void ApplyTransforms(const DeviceState& state, bool pretransformed);
  void ApplyLighting(const DeviceState& state, const FvfLayout& layout);
  void ApplyStage(const DeviceState& state, bool texturing);
  void ApplyRasterStates(const DeviceState& state);

  std::uint32_t dirty_ = ~0u;
  GlTarget target_;
  Mode mode_ = Mode::kUnknown;
  int lighting_ = -1;      // GL_LIGHTING as last sent, -1 unknown
  GLenum tracking_ = ~0u;  // colour-material tracking as last sent (0 none, ~0 unknown)
  int texturing_ = -1;
};

}  // namespace platform::gfx
