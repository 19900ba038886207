// One generated program: compiled and linked from its key's shaders, with the places of its
// uniforms and the generation of each uniform group it last received.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/gl/shader/gl_shader_key.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {

// Uniforms sent together, each when its values changed.
enum GlUniformGroup : unsigned {
  kWorldViewUniforms,   // world and view: the clip, world-view and normal matrices
  kProjectionUniforms,  // projection, viewport and target: the clip matrix
  kLightUniforms,
  kMaterialUniforms,  // material and global ambient light
  kFactorUniforms,    // texture factor
  kAlphaUniforms,     // alpha-test reference
  kUniformGroupCount,
};

struct GlProgramUniforms {
  GLint clip = -1;
  GLint worldView = -1;
  GLint normalMatrix = -1;
  GLint material = -1;
  GLint power = -1;
  GLint ambient = -1;
  GLint lightDiffuse = -1;
  GLint lightSpecular = -1;
  GLint lightAmbient = -1;
  GLint lightPosition = -1;
  GLint lightDirection = -1;
  GLint lightAttenuation = -1;
  GLint lightSpot = -1;
  GLint textureFactor = -1;
  GLint alphaReference = -1;
};

class GlShaderProgram {
 public:
  // Compiles and links the key's program on the current context; false with what the compiler
  // or linker said in `log` (nothing is left behind then).
  bool Build(const GlShaderKey& key, GlProfile profile, std::string* log);
  // With the context current.
  void Destroy();

  GLuint Name() const { return name_; }
  const GlShaderKey& Key() const { return key_; }
  const GlProgramUniforms& Uniforms() const { return uniforms_; }
  // The generation of each uniform group this program holds (0: none yet).
  std::array<std::uint32_t, kUniformGroupCount> sent{};

 private:
  void FindUniforms();

  GlShaderKey key_;
  GLuint name_ = 0;
  GlProgramUniforms uniforms_;
};

}  // namespace platform::gfx
