// The pipelines' shared part: what changed, and the states both send the same way.
#include "platform/gfx/gl/gl_pipeline.h"

namespace platform::gfx {

// Sets every bit, so every group counts as changed.
void GlPipeline::Invalidate() { dirty_ = ~0u; }

void GlPipeline::TransformChanged(D3DTRANSFORMSTATETYPE state) {
  if (state == D3DTS_WORLD) dirty_ |= kWorldState;
  if (state == D3DTS_VIEW) dirty_ |= kViewState;
  if (state == D3DTS_PROJECTION) dirty_ |= kProjectionState;
}

void GlPipeline::TargetChanged(const GlTarget& target) {
  target_ = target;
  // A new target changes ApplyViewport's y origin, the front face SendCull picks, and the
  // projection's row flip.
  dirty_ |= kViewportState | kCullStates | kProjectionState;
}

void GlPipeline::ApplySharedStates(const DeviceState& state) {
  if (dirty_ & kDepthStates) SendDepth(state);
  if (dirty_ & kCullStates) SendCull(state, target_.flipped);
  if (dirty_ & kBlendStates) SendBlend(state);
  dirty_ &= ~(kDepthStates | kCullStates | kBlendStates);
}

bool GlPipeline::ApplyViewport(const DeviceState& state) {
  if (!(dirty_ & kViewportState)) return false;
  const D3DVIEWPORT9& vp = state.viewport;
  // OpenGL counts y up from the bottom: a 600-row target with Y 100 and Height 200 gives 600 - 300
  // = 300. Flipped targets store the top row first, so Y is used as it is.
  const GLint y = target_.flipped ? static_cast<GLint>(vp.Y) : target_.height - static_cast<GLint>(vp.Y + vp.Height);
  glViewport(static_cast<GLint>(vp.X), y, static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height));
  glDepthRangef(vp.MinZ, vp.MaxZ);
  dirty_ &= ~kViewportState;
  return true;
}

}  // namespace platform::gfx
