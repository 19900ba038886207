// The fixed-function pipeline: the device's state translated into fixed-function OpenGL on a
// compatibility context. Only what changed since the last draw is sent, and a world-matrix
// change alone costs one matrix load.
#pragma once
#include <cstdint>

#include "platform/gfx/gl/gl_pipeline.h"

namespace platform::gfx {

class GlFixedFunction final : public GlPipeline {
 public:
  void Init() override;
  void Invalidate() override;
  bool Apply(const DeviceState& state, const FvfLayout& layout, bool texturing) override;
  void SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride) override;
  bool ReadsMemory() const override { return true; }

 private:
  enum class Mode { kUnknown, kScreen, kWorld };

  void ApplyTransforms(const DeviceState& state, bool pretransformed);
  void ApplyLighting(const DeviceState& state, const FvfLayout& layout);
  void ApplyStage(const DeviceState& state, bool texturing);

  Mode mode_ = Mode::kUnknown;
  int lighting_ = -1;      // GL_LIGHTING as last sent, -1 unknown
  GLenum tracking_ = ~0u;  // colour-material tracking as last sent (0 none, ~0 unknown)
  int texturing_ = -1;
};

}  // namespace platform::gfx
