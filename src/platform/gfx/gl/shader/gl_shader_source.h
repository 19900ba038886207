// GLSL for a program key: per-vertex transform and lighting as fixed function does them, and
// texture stage 0, the colour sum and the alpha test per fragment. GLSL 3.30 for core contexts,
// GLSL ES 3.00 for ES ones.
#pragma once
#include <string>

#include "platform/gfx/gl/shader/gl_shader_key.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {

// Vertex inputs, by location.
enum GlVertexInput : unsigned {
  kPositionInput = 0,
  kNormalInput = 1,
  kDiffuseInput = 2,
  kSpecularInput = 3,
  kTexCoordInput = 4,
};

std::string VertexShaderSource(const GlShaderKey& key, GlProfile profile);
std::string FragmentShaderSource(const GlShaderKey& key, GlProfile profile);

}  // namespace platform::gfx
