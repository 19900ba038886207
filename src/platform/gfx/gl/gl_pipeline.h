// How draws are shaded: the device's state turned into OpenGL's at draw time, either by
// fixed-function OpenGL or by generated shaders. The device tells its pipeline what changed;
// the pipeline sends only that at the next draw.
#pragma once
#include <cstdint>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gfx/gl/gl_state_values.h"
#include "platform/gl/gl_api.h"

namespace platform::gfx {

// The render target being drawn: its size, and whether rows are stored top row first (texture
// targets, drawn upside down in OpenGL terms so that they read back and sample upright).
struct GlTarget {
  int width = 0;
  int height = 0;
  bool flipped = false;
};

// What the pipeline did for the device, counted since the last ResetCounters.
struct GlPipelineCounters {
  int programsCompiled = 0;
  int programSwitches = 0;
  int uniformUploads = 0;
};

class GlPipeline {
 public:
  virtual ~GlPipeline() = default;

  // Once, on the device's new context.
  virtual void Init() = 0;
  // Everything is sent again at the next draw.
  virtual void Invalidate();
  void RenderStateChanged(D3DRENDERSTATETYPE state) { dirty_ |= StateGroupsOf(state); }
  void TransformChanged(D3DTRANSFORMSTATETYPE state);
  void ViewportChanged() { dirty_ |= kViewportState; }
  void MaterialChanged() { dirty_ |= kMaterialStates; }
  void LightsChanged() { dirty_ |= kLightStates; }
  void StageChanged() { dirty_ |= kStageStates; }
  void TargetChanged(const GlTarget& target);
  const GlTarget& Target() const { return target_; }

  // Makes OpenGL match `state` for a draw of vertices laid out as `layout`; `texturing` says
  // whether stage 0 has a texture to sample. False refuses the draw: it must not be made.
  virtual bool Apply(const DeviceState& state, const FvfLayout& layout, bool texturing) = 0;
  // Points OpenGL's vertex inputs at vertices laid out as `layout`, `stride` bytes apart from
  // `base` in the bound array buffer (in memory when none is bound and ReadsMemory()).
  virtual void SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride) = 0;
  // Whether draws may take vertices and indices straight from memory.
  virtual bool ReadsMemory() const = 0;

  const GlPipelineCounters& Counters() const { return counters_; }
  void ResetCounters() { counters_ = {}; }

 protected:
  // Depth, culling and blending where they changed.
  void ApplySharedStates(const DeviceState& state);
  // The viewport and its depth range, when they changed; whether they did.
  bool ApplyViewport(const DeviceState& state);

  std::uint32_t dirty_ = ~0u;
  GlTarget target_;
  GlPipelineCounters counters_;
};

}  // namespace platform::gfx
