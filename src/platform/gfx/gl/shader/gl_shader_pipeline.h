// The programmable pipeline: each draw's fixed-function state becomes a program key; programs
// are generated and compiled at a key's first use and kept, and each program is sent only the
// uniform groups that changed since it last drew. For OpenGL 3.3 core and OpenGL ES 3.0.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfx/gl/gl_pipeline.h"
#include "platform/gfx/gl/shader/gl_shader_program.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {

class GlShaderPipeline final : public GlPipeline {
 public:
  explicit GlShaderPipeline(GlProfile profile);
  ~GlShaderPipeline() override;  // with the context current

  void Init() override;
  void Invalidate() override;
  bool Apply(const DeviceState& state, const FvfLayout& layout, bool texturing) override;
  void SendVertexArrays(const FvfLayout& layout, std::uintptr_t base, std::uint32_t stride) override;
  bool ReadsMemory() const override { return false; }

 private:
  // Moves the generation of every uniform group whose states changed.
  void AdvanceGenerations();
  // The key's program, made current; null when it cannot be built.
  GlShaderProgram* Use(const GlShaderKey& key);
  GlShaderProgram* Find(const GlShaderKey& key);
  void Refuse(const char* reason, const GlShaderKey* key, const std::string& log);
  void SendUniforms(GlShaderProgram& program, const DeviceState& state);
  // The clip matrix; the world-view and normal matrices too for lit programs.
  void SendTransforms(const GlShaderProgram& program, const DeviceState& state);
  void SendLights(const GlShaderProgram& program, const DeviceState& state);
  void SendMaterial(const GlShaderProgram& program, const DeviceState& state);

  GlProfile profile_;
  GLuint vertexArray_ = 0;
  std::vector<GlShaderProgram> programs_;  // built ones, and failed keys with name 0
  GlShaderProgram* current_ = nullptr;
  std::array<std::uint32_t, kUniformGroupCount> generation_{};
  const char* lastRefusal_ = nullptr;  // logged once until another reason comes
};

}  // namespace platform::gfx
